#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/mesh/material.h"
#include "engine/mesh/renderer.h"

namespace engine {
class Engine;
}

namespace game {

// Puts a snake's colour-blind pattern on and takes it off again while the snake lies on the
// board, so the settings switch shows at once. It keeps the skin's own figure to give back.
class ColorBlindLook : public engine::Component {
  public:
    // The body's renderer; the neck wears the same material.
    engine::Ref<engine::Renderer> body;

    // Remembers the skin's figure on the body's material as it is now, then applies `on`.
    void Wear(bool on);
    // The pattern of colour-blind mode on, or the skin's own figure back.
    void Apply(bool on);
    // Every snake on the board at once.
    static void ApplyToAll(engine::Engine& engine, bool on);

  private:
    engine::Pattern skinPattern_ = engine::Pattern::None;
    engine::Vec4 skinPatternColor_{0.0f};
};

}  // namespace game
