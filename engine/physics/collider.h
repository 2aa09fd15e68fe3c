#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Rigidbody;
class PhysicsWorld;

// The geometry a collider hands to the physics world, in its object's local space.
struct ColliderShape {
    enum class Kind { Sphere, Box, Capsule };
    Kind kind = Kind::Sphere;
    Vec3 center{0.0f};
    float radius = 0.5f;  // sphere, capsule
    Vec3 size{1.0f};      // box
    float height = 2.0f;  // capsule, end to end
    int direction = 1;    // capsule axis: 0 = x, 1 = y, 2 = z

    bool operator==(const ColliderShape&) const = default;
};

// A shape on a scene object that follows its transform. Enabled colliders take part in ray casts
// and trigger contacts; disabled ones are gone from the world. Moves and scale changes are seen
// by the very next query. Shape fields set up after the collider was added (or enabled) are seen
// at once too; changes made later are read before the next physics step, or at
// Physics::SyncTransforms.
class Collider : public Component {
  public:
    bool isTrigger = false;
    Vec3 center{0.0f};

    // The nearest enabled rigid body on this object or an ancestor; null for a static collider.
    Rigidbody* attachedRigidbody() const;
    bool CompareTag(std::string_view tag) const { return object().CompareTag(tag); }

    virtual ColliderShape shape() const = 0;

    void OnEnable() final;
    void OnDisable() final;
    ~Collider() override;

  private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    int slot_ = -1;
};

}  // namespace engine
