#pragma once

#include <vector>

#include "engine/core/math.h"

namespace game::puzzle {

// The outlines a generated snake's body may take. Every one ends in a straight run along the
// heading the snake leaves by, so the player reads the way out from the head.
enum class ShapeKind {
    Straight,
    Wave,    // a sine along the heading, one or several crests
    LTurn,   // one quarter turn
    STurn,   // two turns of `turnAngle` the opposite way: a sideways step or an S-bend
    UTurn,   // a half turn: the tail lies beside the head, facing the other way
    Hook,    // the tail curls back by `turnAngle` on a short arm: a J
    Arc,     // one wide bend of `turnAngle`
    Spiral,  // the tail coils `spiralTurns` times, widening outward to the head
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
    float turnAngle = 1.5707964f;  // radians, of each turn of an S, a hook or an arc
    float spiralTurns = 1.0f;
    float spiralSpacing = 1.6f;  // how much the coil widens each turn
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

// The same shape turned and moved so that its head lies at `head` looking along `heading`, with
// its way out grown anew to beyond `exitBeyond`.
ShapePath MoveShapePath(const ShapePath& shape, engine::Vec2 head, engine::Vec2 heading,
                        engine::Vec2 exitBeyond = ShapeSpec{}.exitBeyond);

// The shortest body that can take `spec`'s shape with its corners and turns.
float MinBodyLength(const ShapeSpec& spec);

// `v` turned by `angle` radians, counter-clockwise positive.
engine::Vec2 Rotate(engine::Vec2 v, float angle);

}  // namespace game::puzzle
