#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/sequence.h"

namespace game {

// Jitters its object in place for a moment; meant to be hooked to buttons or animation events.
class SnakeShake : public engine::Component {
  public:
    float shakeDuration = 0.5f;
    float shakeIntensity = 0.1f;
    float shakeSpeed = 30.0f;

    void Shake();

  private:
    engine::Sequence ShakeSteps();

    engine::Vec3 originalPosition{0.0f};
};

}  // namespace game
