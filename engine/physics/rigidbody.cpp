#include "engine/physics/rigidbody.h"

#include "engine/physics/physics_world.h"

namespace engine {
namespace {

std::uint64_t g_nextBodyId = 1;

}  // namespace

// Ids, not addresses, tell bodies apart: a new body may reuse a destroyed one's memory.
Rigidbody::Rigidbody() : bodyId_(g_nextBodyId++) {}

void Rigidbody::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Find()) {
        world->RigidbodiesChanged();
    }
}

void Rigidbody::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::Find()) {
        world->RigidbodiesChanged();
    }
}

}  // namespace engine
