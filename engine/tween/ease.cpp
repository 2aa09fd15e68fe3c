/*
 * Maps each Ease value to the tweeny curve of that shape, run from 0 to 1 so that its result is
 * itself the eased fraction.
 */
#include "engine/tween/ease.h"

#include <tweeny/easing.h>

namespace engine {

float Evaluate(Ease ease, float t) {
    using E = tweeny::easing;
    // At t 0.5, InQuad gives 0.25 and OutQuad 0.75. Nothing here clamps t, so callers keep it in
    // [0, 1].
    switch (ease) {
        case Ease::Linear:
            return E::linear.run(t, 0.0f, 1.0f);
        case Ease::InQuad:
            return E::quadraticIn.run(t, 0.0f, 1.0f);
        case Ease::OutQuad:
            return E::quadraticOut.run(t, 0.0f, 1.0f);
        case Ease::InOutQuad:
            return E::quadraticInOut.run(t, 0.0f, 1.0f);
        case Ease::InCubic:
            return E::cubicIn.run(t, 0.0f, 1.0f);
        case Ease::OutCubic:
            return E::cubicOut.run(t, 0.0f, 1.0f);
        case Ease::InOutCubic:
            return E::cubicInOut.run(t, 0.0f, 1.0f);
        case Ease::InSine:
            return E::sinusoidalIn.run(t, 0.0f, 1.0f);
        case Ease::OutSine:
            return E::sinusoidalOut.run(t, 0.0f, 1.0f);
        case Ease::InOutSine:
            return E::sinusoidalInOut.run(t, 0.0f, 1.0f);
    }
    // Reached only by a value outside the enumerators, which then eases linearly.
    return t;
}

}  // namespace engine
