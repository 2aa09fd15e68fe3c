#pragma once

#include <array>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/mesh/renderer.h"

namespace game {

// Makes a snake's body and head glow for a moment: a red outline pulse when a tap is refused or
// the snake bumps, quick white flashes when a trap catches it.
class SnakeFlash : public engine::Component {
  public:
    static constexpr engine::Vec4 kRefused{0.93f, 0.16f, 0.18f, 0.9f};
    static constexpr engine::Vec4 kCaught{1.0f, 1.0f, 1.0f, 0.95f};

    // The renderers whose materials glow; the snake's own materials, so no other snake flashes.
    std::array<engine::Ref<engine::Renderer>, 2> targets;

    // `pulses` rises and falls of `color` over `seconds` of game time.
    void Flash(engine::Vec4 color, double seconds, int pulses);
    bool flashing() const { return left_ > 0.0; }
    // The colour of the flash running or last run.
    engine::Vec4 color() const { return color_; }
    // Glow strength now, 0..1, for tests and the state dump.
    float strength() const { return strength_; }

    void Update() override;
    void OnDisable() override;

  private:
    void Apply(float strength);

    engine::Vec4 color_{0.0f};
    double total_ = 0.0;
    double left_ = 0.0;
    int pulses_ = 1;
    float strength_ = 0.0f;
};

}  // namespace game
