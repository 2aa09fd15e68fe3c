#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace game {

// Hooks for the scene: `onEnable` runs whenever this component comes on (its object activated,
// or the component enabled), `onDisable` whenever it goes off.
class OnEnableDisable : public engine::Component {
  public:
    engine::Event<> onEnable;
    engine::Event<> onDisable;

    void OnEnable() override { onEnable.Invoke(); }
    void OnDisable() override { onDisable.Invoke(); }
};

}  // namespace game
