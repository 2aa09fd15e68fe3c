/*
 * Ties a collider to the physics world as it is enabled, disabled or destroyed, and finds its body
 * by walking up the parents.
 */
#include "engine/physics/collider.h"

#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {

Rigidbody* Collider::attachedRigidbody() const {
    for (const SceneObject* o = &object(); o; o = o->parent()) {
        for (const auto& c : o->components()) {
            if (auto* body = SceneObject::ComponentAs<Rigidbody>(c.get());
                body && body->isActiveAndEnabled() && !body->isDestroying()) {
                return body;
            }
        }
    }
    return nullptr;
}

void Collider::OnEnable() {
    engine().System<PhysicsWorld>().Add(*this);
}

void Collider::OnDisable() {
    // Null until the first enable, and again once the world has removed the collider or been
    // destroyed itself.
    if (world_) {
        world_->Remove(*this);
    }
}

Collider::~Collider() {
    if (world_) {
        world_->Remove(*this);
    }
}

}  // namespace engine
