#include "engine/core/math.h"

#include <cmath>

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/euler_angles.hpp>

namespace engine {

Quat LookRotation(Vec3 forward, Vec3 up) {
    const float len = glm::length(forward);
    if (len < 1e-6f) {
        return IdentityQuat();
    }
    if (up == kUp && forward.y == 0.0f) {
        // Facing along the board with the world's up, by far the commonest case (every bone
        // of every sliding snake, every frame), is a turn about the up axis alone. Its half
        // angle comes straight from the heading, with the sign the construction below gives:
        // the larger of the two parts positive.
        const float c = forward.z / len;
        const float s = forward.x / len;
        if (c >= 0.0f) {
            const float w = std::sqrt(0.5f * (1.0f + c));
            return Quat{w, 0.0f, 0.5f * s / w, 0.0f};
        }
        const float y = std::sqrt(0.5f * (1.0f - c));
        return Quat{0.5f * s / y, 0.0f, y, 0.0f};
    }
    const Vec3 f = forward / len;
    Vec3 r = glm::cross(up, f);
    if (glm::dot(r, r) < 1e-12f) {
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

Quat FromEulerAngles(Vec3 degrees) {
    const Vec3 r = glm::radians(degrees);
    return glm::normalize(glm::angleAxis(r.y, kUp) * glm::angleAxis(r.x, kRight) *
                          glm::angleAxis(r.z, kForward));
}

Vec3 EulerAngles(Quat rotation) {
    float yaw = 0.0f;
    float pitch = 0.0f;
    float roll = 0.0f;
    glm::extractEulerAngleYXZ(glm::mat4_cast(rotation), yaw, pitch, roll);
    const auto wrap = [](float radians) {
        const float d = std::fmod(glm::degrees(radians), 360.0f);
        const float positive = d < 0.0f ? d + 360.0f : d;
        return positive >= 360.0f ? 0.0f : positive;
    };
    return {wrap(pitch), wrap(yaw), wrap(roll)};
}

}  // namespace engine
