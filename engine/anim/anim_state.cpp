/*
 * Computes the pose of an object part-way through a short procedural motion. The factories fill an
 * AnimState with the values their motion reads, and Evaluate turns that state, a time and a rest
 * pose into a new pose by way of two curves, Bumps and Wobble. Both curves are zero at the start
 * and at the end, so a motion leaves from the rest pose and comes back to it. Nothing is kept
 * between calls.
 */
#include "engine/anim/anim_state.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// 0 -> 1 -> 0, `repeats` times over u in 0..1.
float Bumps(float u, int repeats) {
    // With repeats 2, u = 0.25 gives x = 0.5 and the peak of 1, while u = 1 gives x = 2, whose
    // fraction is 0, so the curve ends at 0.
    const float x = u * static_cast<float>(std::max(repeats, 1));
    return std::sin(kPi * (x - std::floor(x)));
}

// An oscillation that starts at full swing and dies away by the end.
float Wobble(float seconds, float u, float frequency) {
    // The sine runs on seconds, not on u, so the frequency means cycles per second whatever the
    // duration.
    return std::sin(2.0f * kPi * frequency * seconds) * (1.0f - u);
}

}  // namespace

AnimState AnimState::ScalePulse(std::string name, float duration, float amount, int repeats) {
    AnimState s;
    s.name = std::move(name);
    s.motion = Motion::ScalePulse;
    s.duration = duration;
    s.amount = amount;
    s.repeats = repeats;
    return s;
}

AnimState AnimState::SquashStretch(std::string name, float duration, float amount,
                                   float frequency) {
    AnimState s;
    s.name = std::move(name);
    s.motion = Motion::SquashStretch;
    s.duration = duration;
    s.amount = amount;
    s.frequency = frequency;
    return s;
}

AnimState AnimState::Jiggle(std::string name, float duration, float degrees, float frequency) {
    AnimState s;
    s.name = std::move(name);
    s.motion = Motion::Jiggle;
    s.duration = duration;
    s.amount = degrees;
    s.frequency = frequency;
    return s;
}

AnimState AnimState::ColorFlash(std::string name, float duration, Vec4 color, int repeats) {
    AnimState s;
    s.name = std::move(name);
    s.motion = Motion::ColorFlash;
    s.duration = duration;
    s.color = color;
    s.repeats = repeats;
    return s;
}

RestPose Evaluate(const AnimState& state, float seconds, const RestPose& rest) {
    // A duration of zero or less counts as finished, which avoids the division and yields the rest
    // pose.
    const float u = state.duration > 0.0f ? std::clamp(seconds / state.duration, 0.0f, 1.0f) : 1.0f;
    RestPose pose = rest;
    switch (state.motion) {
        case Motion::ScalePulse:
            pose.scale = rest.scale * (1.0f + state.amount * Bumps(u, state.repeats));
            break;
        case Motion::SquashStretch: {
            // Wider across, flatter along the other axes, so it reads from above and head-on.
            const float w = state.amount * Wobble(seconds, u, state.frequency);
            pose.scale = rest.scale * Vec3{1.0f + w, 1.0f - w, 1.0f - w};
            break;
        }
        case Motion::Jiggle: {
            const float angle = glm::radians(state.amount) * Wobble(seconds, u, state.frequency);
            // Multiplying on the right turns about the axis as seen in the rest rotation's own
            // frame.
            pose.rotation = rest.rotation * glm::angleAxis(angle, glm::normalize(state.axis));
            break;
        }
        case Motion::ColorFlash:
            pose.color = glm::mix(rest.color, state.color, Bumps(u, state.repeats));
            break;
    }
    return pose;
}

}  // namespace engine
