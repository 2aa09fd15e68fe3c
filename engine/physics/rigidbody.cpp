#include "engine/physics/rigidbody.h"

#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"

namespace engine {
namespace {

std::uint64_t g_nextBodyId = 1;

}  // namespace

// Ids, not addresses, tell bodies apart: a new body may reuse a destroyed one's memory.
Rigidbody::Rigidbody() : bodyId_(g_nextBodyId++) {}

void Rigidbody::SetVelocity(Vec3 velocity) {
    velocity_ = velocity;
    Wake();
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
    if (mode == ForceMode::Impulse) {
        pendingImpulse_ += force;
    } else {
        pendingForce_ += force;
    }
    Wake();
}

void Rigidbody::MoveRotation(Quat rotation) {
    pendingRotation_ = rotation;
    rotationPending_ = true;
    Wake();
}

void Rigidbody::MovePosition(Vec3 position) {
    pendingPosition_ = position;
    positionPending_ = true;
    Wake();
}

bool Rigidbody::Integrate(double step) {
    Transform& t = transform();
    if (rotationPending_) {
        t.SetRotation(pendingRotation_);
    }
    if (positionPending_) {
        t.SetPosition(pendingPosition_);
    }
    // A massless body would fly off to infinity; it takes pushes as if it weighed 1.
    const float inverseMass = mass > 0.0f ? 1.0f / mass : 1.0f;
    velocity_ += (pendingImpulse_ + pendingForce_ * static_cast<float>(step)) * inverseMass;
    if (velocity_ != Vec3{0.0f}) {
        t.SetPosition(t.position() + velocity_ * static_cast<float>(step));
    }
    pendingForce_ = Vec3{0.0f};
    pendingImpulse_ = Vec3{0.0f};
    rotationPending_ = false;
    positionPending_ = false;
    inMotion_ = velocity_ != Vec3{0.0f};
    return inMotion_;
}

void Rigidbody::Wake() {
    inMotion_ = true;
    if (!listed_) {
        listed_ = true;
        engine().System<PhysicsWorld>().WakeBody(*this);
    }
}

void Rigidbody::OnEnable() {
    if (velocity_ != Vec3{0.0f}) {
        Wake();
    }
    if (PhysicsWorld* world = PhysicsWorld::Find()) {
        world->RigidbodiesChanged();
    }
}

void Rigidbody::OnDisable() {
    // A disabled body keeps its velocity but drops what was asked of the coming step.
    pendingForce_ = Vec3{0.0f};
    pendingImpulse_ = Vec3{0.0f};
    rotationPending_ = false;
    positionPending_ = false;
    if (PhysicsWorld* world = PhysicsWorld::Find()) {
        world->RigidbodiesChanged();
    }
}

}  // namespace engine
