#pragma once

#include "engine/core/math.h"

namespace engine {

// An axis-aligned rectangle. Interface coordinates grow right and down, like screen pixels.
struct UiRect {
    Vec2 min{0.0f};
    Vec2 max{0.0f};

    Vec2 size() const { return max - min; }
    Vec2 center() const { return (min + max) * 0.5f; }
    bool Contains(Vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
};

// How one element's local coordinates map to screen pixels: screen = origin + scale * local.
// Composed from the canvas scale and every element's own transform scale down the hierarchy.
struct UiSpace {
    Vec2 origin{0.0f};
    Vec2 scale{1.0f};

    Vec2 ToScreen(Vec2 local) const { return origin + scale * local; }
    Vec2 ToLocal(Vec2 screen) const { return (screen - origin) / scale; }
    UiRect ToScreen(const UiRect& local) const {
        return {ToScreen(local.min), ToScreen(local.max)};
    }
};

// An element placed: its rectangle in its own local coordinates and the mapping of those to the
// screen. Children lay themselves out inside `rect`.
struct UiNode {
    UiRect rect;
    UiSpace space;

    UiRect screenRect() const { return space.ToScreen(rect); }
};

}  // namespace engine
