#pragma once

#include <span>

#include "engine/core/math.h"
#include "engine/spline/spline_point.h"

namespace engine {

// Curve families, numbered as level content and game code number them.
enum class SplineType : int {
    CatmullRom = 0,  // passes through every point
    BSpline = 1,     // uniform cubic, clamped to the first and last point
    Bezier = 2,      // through every point, shaped by the points' tangents
    Linear = 3,      // straight lines between points
};

struct CurvePoint {
    Vec3 position{0.0f};
    Vec3 derivative{0.0f};  // d position / d t
};

// The curve between control point `span` and `span + 1`, at t in [0, 1], in the points' own space.
// Every type starts span 0 at the first point and ends the last span at the last point.
// Needs at least two points and 0 <= span < points.size() - 1.
CurvePoint EvaluateSpan(SplineType type, std::span<const SplinePoint> points, int span, float t);

}  // namespace engine
