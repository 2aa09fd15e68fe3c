#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/ui_rect.h"

namespace engine {

// A scrolling list: lays its active children out in a grid of equal cells, top to bottom,
// centred across its width, and clips them to its rectangle. Children need a RectTransform; the
// list owns their placement. Scroll with ScrollBy (the window backend feeds the mouse wheel
// through UiSystem::Scroll).
class ScrollList : public Component {
  public:
    int columns = 1;
    Vec2 cellSize{900.0f, 140.0f};  // canvas units
    Vec2 spacing{20.0f, 20.0f};
    float padding = 30.0f;

    // Distance scrolled from the top, in canvas units; kept within the content by Layout.
    float scrollPosition() const { return scroll_; }
    void ScrollBy(float canvasUnits) { scroll_ += canvasUnits; }
    void ScrollToTop() { scroll_ = 0.0f; }
    // Brings the row of the `index`-th active child to the middle of the view, as far as the
    // content allows, at the next Layout (only Layout knows the view's height).
    void ScrollToShow(int index) { show_ = index; }

    // Height of all rows with padding, for the children active now.
    float ContentHeight() const;
    // Places the children inside `rect` (the list's own local rectangle). Called by the interface
    // before it draws or hit-tests the children.
    void Layout(const UiRect& rect);

  private:
    int ActiveChildren() const;

    float scroll_ = 0.0f;
    int show_ = -1;
};

}  // namespace engine
