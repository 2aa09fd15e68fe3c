#include "game/snakes/snake_shake.h"

#include <cmath>

#include "engine/core/engine.h"

namespace game {

void SnakeShake::Shake() {
    StartSequence(ShakeSteps());
}

engine::Sequence SnakeShake::ShakeSteps() {
    // Shared by overlapping shakes: a second one takes the displaced position as the rest
    // position of both.
    originalPosition = transform().localPosition();
    float elapsed = 0.0f;
    while (elapsed < shakeDuration) {
        const float t = static_cast<float>(engine().time().time);
        const float wave = shakeIntensity * std::sin(t * shakeSpeed);
        const float fast = shakeIntensity * std::sin(t * shakeSpeed * 2.0f);
        transform().SetLocalPosition(originalPosition + engine::Vec3{wave, fast, wave});
        elapsed += static_cast<float>(engine().time().deltaTime);
        co_await engine::NextFrame{};
    }
    transform().SetLocalPosition(originalPosition);
}

}  // namespace game
