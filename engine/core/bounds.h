#pragma once

#include <algorithm>

#include "engine/core/math.h"

namespace engine {

// Axis-aligned box given by its centre and half extents.
struct Bounds {
    Vec3 center{0.0f};
    Vec3 extents{0.0f};

    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    Vec3 size() const { return extents * 2.0f; }
    static Bounds FromMinMax(Vec3 lo, Vec3 hi) { return {(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }
    void Encapsulate(Vec3 p) { *this = FromMinMax(glm::min(min(), p), glm::max(max(), p)); }
    bool Contains(Vec3 p) const {
        const Vec3 d = glm::abs(p - center);
        return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
    }
    // The world box around this local box placed by `m`.
    Bounds Transformed(const Mat4& m) const {
        const Vec3 c = Vec3(m * Vec4(center, 1.0f));
        const glm::mat3 a{m};
        const Vec3 e =
            glm::abs(a[0]) * extents.x + glm::abs(a[1]) * extents.y + glm::abs(a[2]) * extents.z;
        return {c, e};
    }
};

}  // namespace engine
