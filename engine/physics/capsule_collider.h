#pragma once

#include "engine/physics/collider.h"

namespace engine {

// A capsule along one local axis. `height` runs from cap tip to cap tip and never gets shorter
// than the two caps.
class CapsuleCollider : public Collider {
  public:
    static constexpr int kAxisX = 0;
    static constexpr int kAxisY = 1;
    static constexpr int kAxisZ = 2;

    float radius = 0.5f;
    float height = 2.0f;
    int direction = kAxisY;

    ColliderShape shape() const override {
        ColliderShape s;
        s.kind = ColliderShape::Kind::Capsule;
        s.center = center;
        s.radius = radius;
        s.height = height;
        s.direction = direction;
        return s;
    }
};

}  // namespace engine
