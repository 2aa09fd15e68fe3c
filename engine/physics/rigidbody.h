#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

// How AddForce reads its vector.
enum class ForceMode {
    Force,    // spread over one physics step and divided by the mass
    Impulse,  // added to the velocity at once, divided by the mass
};

// Groups the colliders on its object and below it into one body: they move together, never
// touch each other, and raise trigger contacts with static colliders.
//
// There is no dynamics solver: nothing collides, gravity is not applied and the flags are kept
// for the game to read. What a body does have is kinematic motion, worked at the physics step
// after every physics-step callback and before contacts are computed: a pending rotation or
// position move is applied, forces and impulses change the velocity, and the velocity carries
// the object along for the step. A body at rest costs the step nothing.
class Rigidbody final : public Component {
  public:
    bool isKinematic = false;
    bool useGravity = true;
    float mass = 1.0f;

    Rigidbody();
    std::uint64_t bodyId() const { return bodyId_; }

    Vec3 velocity() const { return velocity_; }
    void SetVelocity(Vec3 velocity);
    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    // The object's world rotation or position at the next physics step.
    void MoveRotation(Quat rotation);
    void MovePosition(Vec3 position);

    // Whether the next physics step has anything to do for this body.
    bool inMotion() const { return inMotion_; }

    void OnEnable() final;
    void OnDisable() final;

  private:
    friend class PhysicsWorld;
    // Applies this step's moves, forces and velocity; returns whether the body is still in
    // motion.
    bool Integrate(double step);
    void Wake();

    std::uint64_t bodyId_;
    Vec3 velocity_{0.0f};
    Vec3 pendingForce_{0.0f};
    Vec3 pendingImpulse_{0.0f};
    Quat pendingRotation_ = IdentityQuat();
    Vec3 pendingPosition_{0.0f};
    bool rotationPending_ = false;
    bool positionPending_ = false;
    bool inMotion_ = false;
    bool listed_ = false;  // on the physics world's list of bodies to integrate
};

}  // namespace engine
