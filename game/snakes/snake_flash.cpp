/*
 * Drives a timed glow: Flash loads a countdown, Update turns the time left into a strength, and
 * Apply scales the colour's alpha by it on the target materials. Running out or being disabled
 * sets the glow to zero.
 */
#include "game/snakes/snake_flash.h"

#include <cmath>
#include <numbers>

#include "engine/core/engine.h"

namespace game {

void SnakeFlash::Flash(engine::Vec4 color, double seconds, int pulses) {
    color_ = color;
    total_ = seconds > 0.0 ? seconds : 0.0;
    left_ = total_;
    pulses_ = pulses > 0 ? pulses : 1;
    if (left_ <= 0.0) {
        Apply(0.0f);
    }
}

void SnakeFlash::Update() {
    if (left_ <= 0.0) {
        return;
    }
    left_ -= engine().time().deltaTime;
    if (left_ <= 0.0) {
        left_ = 0.0;
        Apply(0.0f);
        return;
    }
    // With 2 pulses, half the time gone gives 1.0, whose fraction 0 starts the second rise;
    // without the floor the sine would go negative there.
    const double phase = (1.0 - left_ / total_) * pulses_;
    Apply(static_cast<float>(std::sin(std::numbers::pi * (phase - std::floor(phase)))));
}

void SnakeFlash::OnDisable() {
    left_ = 0.0;
    Apply(0.0f);
}

void SnakeFlash::Apply(float strength) {
    strength_ = strength;
    for (const auto& target : targets) {
        if (engine::Renderer* r = target.get()) {
            engine::Vec4 glow = color_;
            glow.w *= strength;
            r->material().glowColor = glow;
        }
    }
}

}  // namespace game
