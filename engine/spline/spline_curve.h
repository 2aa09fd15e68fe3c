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

// One span of any of the curve types as a cubic in t: a + b t + c t^2 + d t^3, so sampling a span
// many times costs a few multiply-adds per sample.
struct SpanCubic {
    Vec3 a{0.0f}, b{0.0f}, c{0.0f}, d{0.0f};

    CurvePoint At(float t) const {
        return {a + t * (b + t * (c + t * d)), b + t * (2.0f * c + 3.0f * t * d)};
    }
};

// The curve between control point `span` and `span + 1`, in the points' own space. Every type
// starts span 0 at the first point and ends the last span at the last point.
// Needs at least two points and 0 <= span < points.size() - 1.
SpanCubic SpanCurve(SplineType type, std::span<const SplinePoint> points, int span);

inline CurvePoint EvaluateSpan(SplineType type, std::span<const SplinePoint> points, int span,
                               float t) {
    return SpanCurve(type, points, span).At(t);
}

}  // namespace engine
