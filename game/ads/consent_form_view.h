#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace game {

// Shows the network's consent form while the consent stand-in has it on screen.
class ConsentFormView : public engine::Component {
  public:
    engine::Ref<engine::SceneObject> form;

    void LateUpdate() override;
};

}  // namespace game
