#pragma once

#include <vector>

#include <optional>
#include <span>

#include "engine/core/math.h"

namespace game::puzzle {

// Shapes on the board, in board coordinates (x, z) at y = 0. The tests here answer exactly what
// the collision world answers for the same colliders, so the model and the live game agree at
// the edges too: touching is strict overlap, and a ray never meets a shape it starts inside.

struct Circle {
    engine::Vec2 centre{0.0f};
    float radius = 0.0f;
};

struct Segment {
    engine::Vec2 from{0.0f};
    engine::Vec2 to{0.0f};
};

// An upright box on the board: `size` across x and z.
struct Box {
    engine::Vec2 centre{0.0f};
    engine::Vec2 size{0.0f};
};

// Two trigger spheres touch when their centres lie closer than the sum of their radii.
bool Touch(const Circle& a, const Circle& b);

// Whether a ray cast from `s.from` toward `s.to`, as long as the segment, meets the shape.
bool RayMeets(const Segment& s, const Circle& c);
bool RayMeets(const Segment& s, const Box& b);
// How far from `s.from` that ray enters the shape; nothing exactly when RayMeets is false.
std::optional<float> RayEntry(const Segment& s, const Circle& c);
std::optional<float> RayEntry(const Segment& s, const Box& b);

// The shortest distance between two segments (either may be a single point).
float Distance(const Segment& a, const Segment& b);
// The shortest distance from a point, or a segment, to any of `segments`; the largest float when
// there are none.
float PointToSegments(engine::Vec2 p, const std::vector<Segment>& segments);
float SegmentToSegments(const Segment& s, const std::vector<Segment>& segments);

// Whether a ray along `s` runs within `tolerance` of grazing the circle, or starts that near
// its edge: where single precision cannot say whether it meets it.
bool RayGrazes(const Segment& s, const Circle& c, float tolerance);
// Whether two circles lie within `tolerance` of just touching.
bool Grazes(const Circle& a, const Circle& b, float tolerance);

// Some circle of one body touches some circle of the other.
bool BodiesTouch(const std::vector<Circle>& a, const std::vector<Circle>& b);
// A ray along some segment of `way` meets one of the shapes.
bool WayMeets(std::span<const Segment> way, std::span<const Circle> shapes);
bool WayMeets(std::span<const Segment> way, std::span<const Box> shapes);

}  // namespace game::puzzle
