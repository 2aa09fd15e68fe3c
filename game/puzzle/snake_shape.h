#pragma once

#include <vector>

#include "engine/core/math.h"

namespace game::puzzle {

// The outlines a generated snake's body may take. Every one ends in a straight run along the
// heading the snake leaves by, so the player reads the way out from the head.
enum class ShapeKind {
    Straight,
    Wave,   // a gentle sine along the heading
    LTurn,  // one quarter turn
    STurn,  // two quarter turns the opposite way: a sideways step
    UTurn,  // a half turn: the tail lies beside the head, facing the other way
};

inline constexpr float kMinCornerRadius = 2.0f;
// Turns are drawn this much wider: the curve the game lays through the points rounds a corner a
// little tighter than the outline it was taken from.
inline constexpr float kDrawnCornerRadius = 2.2f;

struct ShapeSpec {
    ShapeKind kind = ShapeKind::Straight;
    engine::Vec2 head{0.0f};
    engine::Vec2 heading{0.0f, 1.0f};   // unit, the way out
    float bodyLength = 4.0f;            // world units from the tail tip to the head
    float radius = kDrawnCornerRadius;  // corner radius of the turns
    float turnSide = 1.0f;              // +1 or -1: which way the turns bend
    float lead = 0.5f;                  // share of the straight length before the first turn
    float waveAmplitude = 0.5f;
    float waveLength = 8.0f;
    // The way out runs on until its last point lies beyond these half extents of the board.
    engine::Vec2 exitBeyond{10.6f, 18.2f};
};

struct ShapePath {
    std::vector<engine::Vec2> points;  // tail tip first; at most one unit apart
    int headPoint = 0;                 // index of the point the head lies on
};

// The control points of a snake lying in `spec`'s shape with its head at `spec.head`, followed by
// its straight way out to beyond the board's edge. Empty when the body is too short for the turns
// the shape needs.
ShapePath BuildShapePath(const ShapeSpec& spec);

// The shortest body that can take `kind` with corners of `radius`.
float MinBodyLength(ShapeKind kind, float radius);

}  // namespace game::puzzle
