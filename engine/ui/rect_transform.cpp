/*
 * Resolves anchors, pivot, size and offset into a rectangle, one formula serving both fixed and
 * stretched elements.
 */
#include "engine/ui/rect_transform.h"

namespace engine {

void RectTransform::SetAnchored(Vec2 anchor, Vec2 size, Vec2 position) {
    anchorMin = anchorMax = anchor;
    // Sharing the point keeps the element flush: at anchor (1, 1) its bottom-right corner meets
    // the parent's.
    pivot = anchor;
    sizeDelta = size;
    anchoredPosition = position;
}

void RectTransform::SetStretch(float inset) {
    anchorMin = Vec2{0.0f};
    anchorMax = Vec2{1.0f};
    pivot = Vec2{0.5f};
    sizeDelta = Vec2{-2.0f * inset};
    anchoredPosition = Vec2{0.0f};
}

Vec2 RectTransform::PivotIn(const UiRect& parent) const {
    const Vec2 lo = parent.min + anchorMin * parent.size();
    const Vec2 hi = parent.min + anchorMax * parent.size();
    return lo + (hi - lo) * pivot + anchoredPosition;
}

UiRect RectTransform::RectIn(const UiRect& parent) const {
    const Vec2 region = (anchorMax - anchorMin) * parent.size();
    const Vec2 size = region + sizeDelta;
    // SetStretch(20) in a parent 1000 wide gives size 960 and pivot 500, so the element spans 20
    // to 980.
    const Vec2 min = PivotIn(parent) - size * pivot;
    return {min, min + size};
}

}  // namespace engine
