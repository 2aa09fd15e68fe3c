/*
 * Resets the row to pale, full-size stars, then a sequence lights the earned ones in turn while a
 * tween grows each from a fifth of its size.
 */
#include "game/levelplay/stars_display.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/tween/tween.h"

namespace game {
namespace {

constexpr double kPopSeconds = 0.28;
// Waited before the first star too, so three stars light at about 0.22, 0.44 and 0.66 seconds.
constexpr double kBetweenStars = 0.22;

}  // namespace

void StarsDisplay::Show(int count) {
    shown_ = std::clamp(count, 0, static_cast<int>(stars.size()));
    // A sequence left from an earlier call would go on lighting stars over the reset row.
    StopAllSequences();
    for (std::size_t i = 0; i < stars.size(); ++i) {
        if (engine::Image* star = stars[i].get()) {
            star->color = emptyColor;
            star->transform().SetLocalScale(engine::Vec3{1.0f});
        }
    }
    StartSequence(PopIn(shown_));
}

engine::Sequence StarsDisplay::PopIn(int count) {
    for (int i = 0; i < count; ++i) {
        const engine::WaitForSecondsRealtime gap{kBetweenStars};
        co_await gap;
        engine::Image* star = stars[static_cast<std::size_t>(i)].get();
        if (!star) {
            continue;
        }
        star->color = earnedColor;
        engine::Transform& t = star->transform();
        t.SetLocalScale(engine::Vec3{0.2f});
        // The callbacks hold the transform by reference, so the tween is linked to the star's
        // object.
        engine::Tween::To([&t] { return t.localScale(); },
                          [&t](engine::Vec3 s) { t.SetLocalScale(s); }, engine::Vec3{1.0f},
                          kPopSeconds)
            .SetEase(engine::Ease::OutCubic)
            .SetLink(star->object());
    }
}

}  // namespace game
