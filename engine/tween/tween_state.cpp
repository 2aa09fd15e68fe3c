/*
 * Derives a tween's progress from one number, the seconds elapsed over all loops. Advance adds to
 * it, finds the loop and the place inside it, and writes the eased value through `apply`; Complete
 * jumps to the end instead. Both set `finished` before the completion callback, so a Kill made
 * inside that callback returns at once.
 */
#include "engine/tween/tween_state.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// Sums of frame steps land a hair short of round durations.
constexpr double kEndSlack = 1e-9;

}  // namespace

double TweenState::totalDuration() const {
    return loops == kForever ? std::numeric_limits<double>::infinity() : duration * loops;
}

float TweenState::ElapsedFraction(bool includeLoops) const {
    if (duration <= 0.0) {
        return finished ? 1.0f : 0.0f;
    }
    if (includeLoops && loops != kForever) {
        return static_cast<float>(std::clamp(elapsed / totalDuration(), 0.0, 1.0));
    }
    if (finished) {
        return 1.0f;
    }
    return static_cast<float>(std::fmod(elapsed, duration) / duration);
}

bool TweenState::LinkBroken() const {
    return linked && (!link || link->isDestroying());
}

void TweenState::Advance(double delta) {
    elapsed += delta;
    // Ten steps of 0.1 add up to 0.9999999999999999, which the slack still accepts as one second.
    const bool done = loops != kForever && elapsed + kEndSlack >= totalDuration();
    int loop = 0;
    // Stays 1 on the final step and for an endless tween of zero duration, where dividing would
    // fail.
    double t = 1.0;
    if (done) {
        elapsed = totalDuration();
        loop = std::max(loops, 1) - 1;
    } else if (duration > 0.0) {
        loop = static_cast<int>(std::floor(elapsed / duration));
        t = elapsed / duration - loop;
    }
    // With a duration of 2 and 2.5 elapsed, `loop` is 1 and `t` 0.25, so a Yoyo tween eases 0.75.
    const bool backwards = loopType == LoopType::Yoyo && loop % 2 == 1;
    const float along = static_cast<float>(backwards ? 1.0 - t : t);
    apply(Evaluate(ease, along));
    // The setter or the update callback may kill the tween, so `finished` is read again before
    // each callback.
    if (onUpdate && !finished) {
        onUpdate();
    }
    if (done && !finished) {
        finished = true;
        if (onComplete) {
            onComplete();
        }
    }
}

void TweenState::Complete() {
    if (finished) {
        return;
    }
    elapsed = totalDuration();
    if (!std::isfinite(elapsed)) {
        elapsed = duration;  // a tween that loops for ever completes at the end of a loop
    }
    // An even number of Yoyo loops ends on a backward run, at the start value.
    const bool backwards = loopType == LoopType::Yoyo && loops != kForever && loops % 2 == 0;
    apply(Evaluate(ease, backwards ? 0.0f : 1.0f));
    finished = true;
    if (onComplete) {
        onComplete();
    }
}

}  // namespace engine
