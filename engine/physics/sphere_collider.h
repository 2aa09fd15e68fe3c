#pragma once

#include "engine/physics/collider.h"

namespace engine {

// A ball. On a scaled object the radius grows with the largest axis of the world scale.
class SphereCollider : public Collider {
  public:
    float radius = 0.5f;

    ColliderShape shape() const override {
        ColliderShape s;
        s.kind = ColliderShape::Kind::Sphere;
        s.center = center;
        s.radius = radius;
        return s;
    }
};

}  // namespace engine
