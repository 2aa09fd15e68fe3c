#pragma once

#include <functional>

#include "engine/tween/tween.h"

namespace engine {
class Image;
class SceneObject;
class Text;
}  // namespace engine

namespace game {

// Fills a loading bar to 1 over `seconds` with the default easing, from the amount it shows, and
// writes the percentage on every update. The percentage follows elapsed time, not the eased
// fill, so it reads 100% exactly when the bar is full. The tween is linked to `owner`.
engine::Tween FillLoadingBar(engine::Image& fillBar, engine::Text* progressText, double seconds,
                             engine::SceneObject& owner, std::function<void()> onComplete = {});

// "0%" .. "100%": the fraction × 100, truncated toward zero.
std::string ProgressLabel(float fraction);

}  // namespace game
