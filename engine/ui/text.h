#pragma once

#include <string>

#include "engine/core/text_source.h"
#include "engine/ui/graphic.h"

namespace engine {

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

// A line (or lines, split at '\n') of text in its element's rectangle. Texts do not take taps
// unless raycastTarget is set, so a caption never hides the button under it.
class Text : public Graphic, public TextSource {
  public:
    Text() { raycastTarget = false; }

    float fontSize = 60.0f;  // canvas units
    bool bold = false;
    HorizontalAlign horizontalAlign = HorizontalAlign::Center;
    VerticalAlign verticalAlign = VerticalAlign::Middle;
    // Shrinks the text to fit the rectangle's width instead of running over its edges.
    bool shrinkToFit = true;

    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    const std::string& displayedText() const override { return text_; }

    void Paint(UiPainter& painter, const UiNode& node, Vec4 tint) const override;

  private:
    std::string text_;
};

}  // namespace engine
