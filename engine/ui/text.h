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
    // A line wider than the rectangle shrinks the text to fit; with shrinkToFit off it breaks
    // instead, at a space where it can (or after a '/', for a long path), so a long message
    // keeps its size and still never runs over the edges.
    bool shrinkToFit = true;
    // Canvas units kept clear inside the left and right edges, for a text on a rounded pill
    // whose ends would otherwise cut into a long line.
    float margin = 0.0f;

    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    const std::string& displayedText() const override { return text_; }

    void Paint(UiPainter& painter, const UiNode& node, Vec4 tint) const override;

  private:
    const std::string& Wrapped(UiPainter& painter, float pixelSize, float width) const;

    std::string text_;
    // The last wrapping, kept so that a steady frame measures and allocates nothing.
    mutable std::string wrapped_;
    mutable std::string wrappedFrom_;
    mutable float wrappedSize_ = 0.0f;
    mutable float wrappedWidth_ = 0.0f;
    mutable bool wrappedBold_ = false;
};

}  // namespace engine
