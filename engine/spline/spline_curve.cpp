/*
 * Turns one span of a path into cubic coefficients, whichever curve type it has. SpanCurve picks
 * the control points the type needs and a helper expands them into powers of t, which
 * SpanCubic::At then evaluates.
 */
#include "engine/spline/spline_curve.h"

namespace engine {
namespace {

// Control points with one mirrored phantom past either end, so end spans need no special case:
// it keeps Catmull-Rom straight at its ends and clamps the B-spline onto its end points.
Vec3 PaddedPoint(std::span<const SplinePoint> points, int i) {
    const int n = static_cast<int>(points.size());
    // Reads two points, so the path needs at least that many. Points at 0 and 3 put the phantoms
    // at -3 and 6.
    if (i < 0) {
        return 2.0f * points[0].position - points[1].position;
    }
    if (i >= n) {
        return 2.0f * points[n - 1].position - points[n - 2].position;
    }
    return points[static_cast<std::size_t>(i)].position;
}

SpanCubic CatmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3) {
    return {p1, 0.5f * (p2 - p0), 0.5f * (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3),
            0.5f * (-p0 + 3.0f * p1 - 3.0f * p2 + p3)};
}

// Generally passes near its points, not through them. At an end the mirrored phantom cancels the
// neighbour: with -3, 0 and 3 the start is (-3 + 0 + 3) / 6 = 0, the end point itself.
SpanCubic UniformBSpline(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3) {
    constexpr float kSixth = 1.0f / 6.0f;
    return {kSixth * (p0 + 4.0f * p1 + p2), 0.5f * (p2 - p0), 0.5f * (p0 - 2.0f * p1 + p2),
            kSixth * (-p0 + 3.0f * p1 - 3.0f * p2 + p3)};
}

SpanCubic CubicBezier(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3) {
    return {p0, 3.0f * (p1 - p0), 3.0f * (p0 - 2.0f * p1 + p2), -p0 + 3.0f * p1 - 3.0f * p2 + p3};
}

}  // namespace

SpanCubic SpanCurve(SplineType type, std::span<const SplinePoint> points, int span) {
    const SplinePoint& a = points[static_cast<std::size_t>(span)];
    const SplinePoint& b = points[static_cast<std::size_t>(span) + 1];
    switch (type) {
        case SplineType::CatmullRom:
            return CatmullRom(PaddedPoint(points, span - 1), a.position, b.position,
                              PaddedPoint(points, span + 2));
        case SplineType::BSpline:
            return UniformBSpline(PaddedPoint(points, span - 1), a.position, b.position,
                                  PaddedPoint(points, span + 2));
        case SplineType::Bezier:
            // The span uses the handle after its first point and the one before its second.
            return CubicBezier(a.position, a.tangent2, b.tangent, b.position);
        case SplineType::Linear:
            break;
    }
    return {a.position, b.position - a.position, Vec3{0.0f}, Vec3{0.0f}};
}

}  // namespace engine
