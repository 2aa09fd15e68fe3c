#pragma once

#include "engine/core/component.h"

namespace game {

// Writes one log line whenever its object's renderer leaves every camera's view: a probe for
// checking by eye when something has really left the screen.
class ExitCounter : public engine::Component {
  public:
    void OnBecameInvisible() override;
};

}  // namespace game
