#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

// A chaser: keeps `distance` from `target`, closing in at no more than `speed` a second, and
// turns smoothly to face it.
class LookAtFollow : public engine::Component {
  public:
    engine::Ref<engine::SceneObject> target;
    float speed = 0.0f;
    float distance = 0.0f;

    // How fast the turn catches up, per second.
    static constexpr float kTurnRate = 14.0f;

    void Update() override;
};

}  // namespace game
