#include "engine/spline/spline_curve.h"

namespace engine {
namespace {

// Control points with one mirrored phantom past either end, so end spans need no special case:
// it keeps Catmull-Rom straight at its ends and clamps the B-spline onto its end points.
Vec3 PaddedPoint(std::span<const SplinePoint> points, int i) {
    const int n = static_cast<int>(points.size());
    if (i < 0) {
        return 2.0f * points[0].position - points[1].position;
    }
    if (i >= n) {
        return 2.0f * points[n - 1].position - points[n - 2].position;
    }
    return points[i].position;
}

CurvePoint CatmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
    const Vec3 a = 2.0f * p1;
    const Vec3 b = p2 - p0;
    const Vec3 c = 2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3;
    const Vec3 d = -p0 + 3.0f * p1 - 3.0f * p2 + p3;
    return {0.5f * (a + t * (b + t * (c + t * d))), 0.5f * (b + t * (2.0f * c + 3.0f * t * d))};
}

CurvePoint UniformBSpline(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
    const float u = 1.0f - t;
    const float t2 = t * t;
    const float t3 = t2 * t;
    const Vec3 position = (u * u * u * p0 + (3.0f * t3 - 6.0f * t2 + 4.0f) * p1 +
                           (-3.0f * t3 + 3.0f * t2 + 3.0f * t + 1.0f) * p2 + t3 * p3) /
                          6.0f;
    const Vec3 derivative = (-3.0f * u * u * p0 + (9.0f * t2 - 12.0f * t) * p1 +
                             (-9.0f * t2 + 6.0f * t + 3.0f) * p2 + 3.0f * t2 * p3) /
                            6.0f;
    return {position, derivative};
}

CurvePoint CubicBezier(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
    const float u = 1.0f - t;
    const Vec3 position =
        u * u * u * p0 + 3.0f * u * u * t * p1 + 3.0f * u * t * t * p2 + t * t * t * p3;
    const Vec3 derivative =
        3.0f * u * u * (p1 - p0) + 6.0f * u * t * (p2 - p1) + 3.0f * t * t * (p3 - p2);
    return {position, derivative};
}

}  // namespace

CurvePoint EvaluateSpan(SplineType type, std::span<const SplinePoint> points, int span, float t) {
    const SplinePoint& a = points[static_cast<std::size_t>(span)];
    const SplinePoint& b = points[static_cast<std::size_t>(span) + 1];
    switch (type) {
        case SplineType::CatmullRom:
            return CatmullRom(PaddedPoint(points, span - 1), a.position, b.position,
                              PaddedPoint(points, span + 2), t);
        case SplineType::BSpline:
            return UniformBSpline(PaddedPoint(points, span - 1), a.position, b.position,
                                  PaddedPoint(points, span + 2), t);
        case SplineType::Bezier:
            return CubicBezier(a.position, a.tangent2, b.tangent, b.position, t);
        case SplineType::Linear:
            break;
    }
    return {glm::mix(a.position, b.position, t), b.position - a.position};
}

}  // namespace engine
