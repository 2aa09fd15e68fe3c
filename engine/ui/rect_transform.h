#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/ui_rect.h"

namespace engine {

// Where an interface element sits inside its parent's rectangle, in canvas units.
//
// Coordinates grow right and down: anchor and pivot (0, 0) are the top-left corner, (1, 1) the
// bottom-right, and a positive anchoredPosition.y moves the element down. The anchors pick a
// region of the parent (a point when anchorMin == anchorMax, a stretch otherwise); sizeDelta is
// added to that region's size; the pivot point of the element lands at the region's pivot point
// plus anchoredPosition. The object's transform scale (x, y) scales the element and its children
// about the pivot, which is how press pulses and animator scale states show on the interface.
class RectTransform : public Component {
  public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100.0f, 100.0f};
    Vec2 anchoredPosition{0.0f, 0.0f};

    // Fixed size at an anchor point of the parent (for example (0.5, 0) = top centre).
    void SetAnchored(Vec2 anchor, Vec2 size, Vec2 position = Vec2{0.0f});
    // Fills the parent, inset by `inset` on every side.
    void SetStretch(float inset = 0.0f);

    // The element's rectangle inside a parent rectangle, both in the parent's coordinates.
    UiRect RectIn(const UiRect& parent) const;
    // The pivot point inside a parent rectangle, in the parent's coordinates.
    Vec2 PivotIn(const UiRect& parent) const;
};

}  // namespace engine
