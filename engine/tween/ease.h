#pragma once

namespace engine {

// Easing curves of a tween: how the eased fraction follows the elapsed fraction.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
};

// The eased fraction for an elapsed fraction `t` in [0, 1]; 0 gives 0 and 1 gives 1.
float Evaluate(Ease ease, float t);

}  // namespace engine
