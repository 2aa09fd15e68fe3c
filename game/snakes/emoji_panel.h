#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace game {

// The little face that pops up over a head when its snake bumps into something. It floats a
// fixed way up the screen from the head whichever way the head turns, and hides itself again.
class EmojiPanel : public engine::Component {
  public:
    float showSeconds = 1.0f;
    // From the head, in world units: up toward the camera and up the screen.
    engine::Vec3 offset{0.0f, 1.5f, 0.75f};

    void OnEnable() override;
    void LateUpdate() override;
};

}  // namespace game
