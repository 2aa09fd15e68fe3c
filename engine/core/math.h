#pragma once

#define GLM_FORCE_XYZW_ONLY
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// Axes of the world: +y is up, +z is forward, +x is right.
inline constexpr Vec3 kUp{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 kForward{0.0f, 0.0f, 1.0f};
inline constexpr Vec3 kRight{1.0f, 0.0f, 0.0f};

inline Quat IdentityQuat() {
    return Quat{1.0f, 0.0f, 0.0f, 0.0f};
}

// Rotation whose forward (+z) points along `forward` and whose up lies as close to `up` as the
// forward allows. A zero forward gives the identity; a forward parallel to `up` picks another up.
Quat LookRotation(Vec3 forward, Vec3 up = kUp);

// Rotations as three angles in degrees: a turn about z, then about x, then about y (roll, pitch,
// yaw), so that on a flat board the yaw alone is the heading. EulerAngles returns each angle in
// [0, 360).
Quat FromEulerAngles(Vec3 degrees);
Vec3 EulerAngles(Quat rotation);

}  // namespace engine
