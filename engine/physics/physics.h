#pragma once

#include <limits>
#include <vector>

#include "engine/core/camera.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {

class Collider;
class Rigidbody;
class SceneObject;

struct RaycastHit {
    Ref<Collider> collider;
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
    float distance = 0.0f;

    // The hit collider's rigid body (null for a static collider or once the collider is gone).
    Rigidbody* rigidbody() const;
    // The hit collider's own object, or null once it is gone.
    SceneObject* object() const;
};

// Ray queries against every enabled collider, triggers included, on all layers. They see the
// transforms as they are at the moment of the call. A ray that starts inside a collider passes
// out of it without hitting it.
namespace Physics {

inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

// The nearest hit within `maxDistance`.
bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = kInfinity);
bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity);
// Whether anything lies within `maxDistance`.
bool RaycastAny(Vec3 origin, Vec3 direction, float maxDistance = kInfinity);
// Every collider crossed within `maxDistance`, nearest first.
std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction, float maxDistance = kInfinity);
// The same into a caller's list, which is cleared first; returns the hit count.
int RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, std::vector<RaycastHit>& hits);

// Pushes moved transforms and changed shape fields to the collision world now. Queries follow
// moved transforms themselves; this is for a shape changed since the last physics step.
void SyncTransforms();

}  // namespace Physics
}  // namespace engine
