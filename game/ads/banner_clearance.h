#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace game {

// Keeps the board clear of the banner: while a banner strip is up at the top or bottom of the
// screen, the camera on this object widens its view by the strip's share of the screen and
// moves so that the part of the world the whole screen showed before now fills the rest.
class BannerClearance : public engine::Component {
  public:
    // The strip's height in canvas units on the 1080 x 1920 reference.
    static constexpr float kBannerHeight = 150.0f;

    void LateUpdate() override;

  private:
    // -1: a strip at the bottom, 1: at the top, 0: none (a centred one covers no edge).
    int applied_ = 0;
    float baseSize_ = 0.0f;
    engine::Vec3 basePosition_{};
};

}  // namespace game
