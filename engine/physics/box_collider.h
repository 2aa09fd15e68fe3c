#pragma once

#include "engine/physics/collider.h"

namespace engine {

// A box of `size` (full edge lengths), turned and scaled with its object.
class BoxCollider : public Collider {
  public:
    Vec3 size{1.0f};

    ColliderShape shape() const override {
        ColliderShape s;
        s.kind = ColliderShape::Kind::Box;
        s.center = center;
        s.size = size;
        return s;
    }
};

}  // namespace engine
