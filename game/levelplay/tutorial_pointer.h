#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class Snake;

// The tutorial's pointing hand on the board: it finds a snake that may leave now and rests its
// fingertip on the middle of that snake's body, with a ripple that says "tap here". It floats
// over the snakes, away from every text on screen.
class TutorialPointer : public engine::Component {
  public:
    // Seconds between looks for the snake to point at.
    double retargetSeconds = 0.25;
    // When set, the hand points at this snake and looks for no other (the hint's hand).
    engine::Ref<Snake> pinned;

    void Update() override;
    const Snake* target() const { return target_.get(); }

  private:
    void FindTarget();

    engine::Ref<Snake> target_;
    double sinceLook_ = 1e9;
    double clock_ = 0.0;
};

}  // namespace game
