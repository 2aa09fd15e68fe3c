#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace game {

// Puts the chosen accessory on a snake's head: one object per accessory, in shop order, and only
// the chosen one shows. The choice is read once, so a change in the shop shows on the snakes of
// the next gameplay scene.
class HeadCustomization : public engine::Component {
  public:
    std::vector<engine::Ref<engine::SceneObject>> Accessories;

    void Start() override;
};

}  // namespace game
