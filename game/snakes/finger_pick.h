#pragma once

#include <cstddef>
#include <optional>
#include <span>

#include "engine/core/math.h"
#include "game/puzzle/shapes.h"

namespace game {

// Where a finger lands among bodies on the board, as plain data: the rule behind every tap on a
// snake, apart from the scene so that it can be checked case by case.

// A body as the finger meets it: discs along its spine, tail tip first, joined by the body
// between them, and how high it lies (the higher one is drawn over the lower where they cross).
struct PickableBody {
    std::span<const puzzle::Circle> bones;
    int priority = 0;
};

// Distance from `point` to the body's edge, negative inside it. The body between two bones
// narrows or widens evenly from one bone's radius to the next. Infinite for a body without bones.
float DistanceToBody(std::span<const puzzle::Circle> bones, engine::Vec2 point);

// The body a finger at `point` with `fingerRadius` picks: a body the point lies inside comes
// first; otherwise any body within the finger's radius counts. Among those the top-most (highest
// priority) wins, then the nearest, then the first listed. Nothing when no body is that close.
std::optional<std::size_t> PickBody(std::span<const PickableBody> bodies, engine::Vec2 point,
                                    float fingerRadius);

}  // namespace game
