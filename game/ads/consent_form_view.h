#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace game {

// Shows the network's consent form while the consent stand-in has it on screen, and hands the
// player's answer back to it.
class ConsentFormView : public engine::Component {
  public:
    engine::Ref<engine::SceneObject> form;

    void LateUpdate() override;
    void Agree();
    void Decline();
};

}  // namespace game
