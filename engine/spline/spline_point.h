#pragma once

#include <vector>

#include "engine/core/math.h"

namespace engine {

// How a control point's two tangents relate when an editor moves one of them.
enum class SplinePointType : int {
    Smooth = 0,  // the tangents mirror each other through the point
    Broken = 1,  // each tangent moves on its own
};

// One control point of a path. Tangents are positions of the Bezier handles in the same space as
// `position`: `tangent` is the handle before the point, `tangent2` the handle after it.
struct SplinePoint {
    SplinePointType type = SplinePointType::Smooth;
    Vec3 position{0.0f};
    Vec4 color{1.0f};
    Vec3 normal{0.0f, 1.0f, 0.0f};
    float size = 1.0f;
    Vec3 tangent{0.0f};
    Vec3 tangent2{0.0f};

    // Every field zero: what reading an index outside a path gives.
    static SplinePoint Zero() {
        SplinePoint p;
        p.color = Vec4{0.0f};
        p.normal = Vec3{0.0f};
        p.size = 0.0f;
        return p;
    }
    static SplinePoint At(Vec3 position) {
        SplinePoint p;
        p.position = position;
        p.tangent = position;
        p.tangent2 = position;
        return p;
    }

    bool operator==(const SplinePoint&) const = default;
};

// Places the Bezier handles of every point a third of the way toward its neighbours' chord, so a
// Bezier path drawn through bare positions curves like a Catmull-Rom one.
void SmoothTangents(std::vector<SplinePoint>& points);

}  // namespace engine
