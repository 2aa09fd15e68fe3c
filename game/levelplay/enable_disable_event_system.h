#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class SnakeTangleManager;

// Lets interface elements (a hint panel's button) open or close the level manager's input.
class EnableDisableEventSystem : public engine::Component {
  public:
    void EnableEventSystem();
    void DisableEventSystem();

  private:
    void SetStopInput(bool stop);

    engine::Ref<SnakeTangleManager> snakeManager;
};

}  // namespace game
