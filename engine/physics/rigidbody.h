#pragma once

#include <cstdint>

#include "engine/core/component.h"

namespace engine {

// Groups the colliders on its object and below it into one body: they move together, never
// touch each other, and raise trigger contacts with static colliders. Nothing is simulated;
// the flags are kept for the game to read.
class Rigidbody : public Component {
  public:
    bool isKinematic = false;
    bool useGravity = true;

    Rigidbody();
    std::uint64_t bodyId() const { return bodyId_; }

    void OnEnable() final;
    void OnDisable() final;

  private:
    std::uint64_t bodyId_;
};

}  // namespace engine
