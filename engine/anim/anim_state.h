#pragma once

#include <string>

#include "engine/core/math.h"

namespace engine {

// The procedural motions a state can play on its object.
enum class Motion {
    ScalePulse,     // grows by `amount` and settles back, `repeats` times
    SquashStretch,  // widens while it flattens, wobbling at `frequency` and dying away
    Jiggle,         // rocks about `axis` by up to `amount` degrees at `frequency`, dying away
    ColorFlash,     // blends to `color` and back, `repeats` times (an Image, Text or renderer)
};

// A named animator state: one motion over `duration` seconds (at speed 1).
struct AnimState {
    std::string name;
    Motion motion = Motion::ScalePulse;
    float duration = 0.3f;
    float amount = 0.15f;
    float frequency = 6.0f;
    int repeats = 1;
    Vec4 color{1.0f};
    Vec3 axis = kUp;
    bool loop = false;
    // Hides the object when the state ends: for pop-ups that take themselves away.
    bool deactivateAtEnd = false;

    static AnimState ScalePulse(std::string name, float duration, float amount, int repeats = 1);
    static AnimState SquashStretch(std::string name, float duration, float amount, float frequency);
    static AnimState Jiggle(std::string name, float duration, float degrees, float frequency);
    static AnimState ColorFlash(std::string name, float duration, Vec4 color, int repeats = 1);
};

// What a motion starts from and returns to.
struct RestPose {
    Vec3 scale{1.0f};
    Quat rotation = IdentityQuat();
    Vec4 color{1.0f};
};

// The pose of `state` at `seconds` into it, from `rest`.
RestPose Evaluate(const AnimState& state, float seconds, const RestPose& rest);

}  // namespace engine
