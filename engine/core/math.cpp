#include "engine/core/math.h"

#include <cmath>

namespace engine {

Quat LookRotation(Vec3 forward, Vec3 up) {
    const float len = glm::length(forward);
    if (len < 1e-6f) {
        return IdentityQuat();
    }
    const Vec3 f = forward / len;
    Vec3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) {
        // Looking straight along the up hint: any perpendicular up will do, keep it stable.
        const Vec3 alt = std::abs(f.z) < 0.9f ? kForward : kRight;
        r = glm::cross(alt, f);
    }
    r = glm::normalize(r);
    const Vec3 u = glm::cross(f, r);
    glm::mat3 m;
    m[0] = r;
    m[1] = u;
    m[2] = f;
    return glm::normalize(glm::quat_cast(m));
}

}  // namespace engine
