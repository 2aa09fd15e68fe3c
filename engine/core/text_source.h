#pragma once

#include <string>

namespace engine {

// Anything on a scene object that shows a text (interface texts, labels). Tests and the
// scenario runner read texts through this without knowing the widget.
class TextSource {
  public:
    virtual ~TextSource() = default;
    virtual const std::string& displayedText() const = 0;
};

}  // namespace engine
