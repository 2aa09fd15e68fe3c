#pragma once

#include <cstdint>

#include "engine/core/component.h"

namespace game {

// Bridges the stretch of path between the head and the bone behind it: a short rounded piece
// of body from that bone to the head, so the body's open front end never shows where the path
// turns sharply just behind the head. Sits on a child of the head.
class SnakeNeck : public engine::Component {
  public:
    static constexpr float kLength = 0.8f;  // the spacing of the bones along the path

    void LateUpdate() override;

  private:
    std::uint64_t boneVersion_ = 0;
    std::uint64_t headVersion_ = 0;
};

}  // namespace game
