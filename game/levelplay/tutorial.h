#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace game {

// Carries the pointing hand that shows until the player's first tap on a snake.
class Tutorial : public engine::Component {
  public:
    static inline engine::Ref<Tutorial> Instance;

    engine::Ref<engine::SceneObject> handIndicator;
    // The hand on the board that points at a snake; shown and hidden with the indicator.
    engine::Ref<engine::SceneObject> pointer;

    void Start() override;
    void HideInidcator();
};

}  // namespace game
