#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/camera.h"
#include "engine/core/engine_system.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/physics/physics.h"

namespace engine {

class Collider;
class Rigidbody;

// The collision world behind the colliders: it follows their transforms, answers ray queries,
// turns touching pairs into trigger callbacks after each physics step. Created by the first
// collider that is enabled; taps on colliders are the collider picker's (collider_picker.h).
class PhysicsWorld : public EngineSystem {
  public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;

    // The current engine's world, or null when no collider was ever enabled.
    static PhysicsWorld* Find();

    // Called by colliders and rigid bodies as they are enabled and disabled.
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void RigidbodiesChanged() { ++bodyGeneration_; }
    // A body with a move, a push or a velocity for the coming steps.
    void WakeBody(Rigidbody& body);

    // Pushes transforms and shapes that changed since the last push.
    void SyncTransforms();
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit* nearest);
    void RaycastAll(const Ray& ray, float maxDistance, std::vector<RaycastHit>& hits);

    int colliderCount() const;
    int touchingPairCount() const;

    void BeforePhysicsStep() override;
    void AfterPhysicsStep() override;

  private:
    struct Impl;
    void DispatchContacts();
    void IntegrateBodies();
    std::unique_ptr<Impl> impl_;
    std::uint64_t bodyGeneration_ = 1;
    std::vector<Ref<Rigidbody>> movingBodies_;
};

}  // namespace engine
