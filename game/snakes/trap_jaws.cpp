/*
 * Animates the ring of teeth in two phases: an endless chomp on a running clock, then, once Snap
 * is called, a quick shut with a fading shake. Both phases set the tooth positions afresh each
 * frame through PlaceTeeth, so nothing drifts.
 */
#include "game/snakes/trap_jaws.h"

#include <cmath>
#include <numbers>

#include "engine/core/engine.h"

namespace game {
namespace {

constexpr double kChompsPerSecond = 1.6;
constexpr double kSnapSeconds = 0.08;
constexpr double kShakeSeconds = 0.5;
constexpr float kShakeAmplitude = 0.14f;

}  // namespace

void TrapJaws::Snap() {
    snapped_ = true;
    // Restarts the slam and the shake from the beginning, even if the jaws are already shut.
    sinceSnap_ = 0.0;
}

void TrapJaws::Update() {
    const double dt = engine().time().deltaTime;
    clock_ += dt;
    if (!snapped_) {
        // Open wide, bite a little, open again: a trap that is waiting for something.
        const double bite =
            0.5 + 0.5 * std::sin(2.0 * std::numbers::pi * kChompsPerSecond * clock_);
        // bite swings between 0 and 1, so with the default open radius of 0.4 the teeth move
        // between 0.4 and 0.31; squaring it makes them linger near the open end.
        PlaceTeeth(openRadius - 0.09f * static_cast<float>(bite * bite), 0.0f);
        return;
    }
    sinceSnap_ += dt;
    // Halfway, at 0.04 seconds, shut is 0.5: the default radius is 0.4 - 0.26 * 0.5 = 0.27 and the
    // lift 0.03. The cap at 1 then holds the teeth shut.
    const float shut = static_cast<float>(std::min(sinceSnap_ / kSnapSeconds, 1.0));
    PlaceTeeth(openRadius + (shutRadius - openRadius) * shut, 0.06f * shut);
    if (engine::SceneObject* l = look.get()) {
        // Falls from 1 to 0 over the shake and stays at 0, which brings the look back to its
        // centre; at 0.25 seconds the amplitude is 0.07.
        const double left = std::max(kShakeSeconds - sinceSnap_, 0.0) / kShakeSeconds;
        const float a = kShakeAmplitude * static_cast<float>(left);
        const double t = sinceSnap_ * 2.0 * std::numbers::pi;
        l->transform().SetLocalPosition({a * static_cast<float>(std::sin(t * 23.0)), 0.0f,
                                         a * static_cast<float>(std::sin(t * 17.0))});
    }
}

void TrapJaws::PlaceTeeth(float radius, float lift) {
    const auto count = static_cast<float>(teeth.size());
    for (std::size_t i = 0; i < teeth.size(); ++i) {
        // A missing tooth leaves its gap in the ring; the others keep their angles.
        if (engine::SceneObject* tooth = teeth[i].get()) {
            const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / count;
            tooth->transform().SetLocalPosition(
                {radius * std::cos(a), 0.12f + lift, radius * std::sin(a)});
        }
    }
}

}  // namespace game
