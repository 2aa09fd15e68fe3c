/*
 * Forwards ray queries to the current engine's physics world, looked up afresh on each call.
 * Without a world, rays report no hit and syncing does nothing.
 */
#include "engine/physics/physics.h"

#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"

namespace engine {

Rigidbody* RaycastHit::rigidbody() const {
    const Collider* c = collider.get();
    // Searched now, so a body enabled since the hit counts.
    return c ? c->attachedRigidbody() : nullptr;
}

SceneObject* RaycastHit::object() const {
    const Collider* c = collider.get();
    return c ? &c->object() : nullptr;
}

namespace Physics {

bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance) {
    return Raycast(Ray{origin, direction}, hit, maxDistance);
}

bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) {
    PhysicsWorld* world = PhysicsWorld::Find();
    // A miss leaves `hit` as it was, so read it only after true.
    return world && world->Raycast(ray, maxDistance, &hit);
}

bool RaycastAny(Vec3 origin, Vec3 direction, float maxDistance) {
    PhysicsWorld* world = PhysicsWorld::Find();
    // The null hit asks for any collider, so the rest are skipped once one is met.
    return world && world->Raycast(Ray{origin, direction}, maxDistance, nullptr);
}

std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction, float maxDistance) {
    std::vector<RaycastHit> hits;
    RaycastAll(origin, direction, maxDistance, hits);
    return hits;
}

int RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, std::vector<RaycastHit>& hits) {
    // Without a world nothing else would empty the list, and old hits would be counted.
    hits.clear();
    if (PhysicsWorld* world = PhysicsWorld::Find()) {
        world->RaycastAll(Ray{origin, direction}, maxDistance, hits);
    }
    return static_cast<int>(hits.size());
}

void SyncTransforms() {
    if (PhysicsWorld* world = PhysicsWorld::Find()) {
        world->SyncTransforms();
    }
}

}  // namespace Physics
}  // namespace engine
