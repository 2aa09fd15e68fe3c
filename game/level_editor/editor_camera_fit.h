#pragma once

#include "engine/core/component.h"

namespace game {

// Keeps the whole board in view beside the tool panels: the camera shows the board's play area
// with a margin in the part of the window the panels leave free.
class EditorCameraFit : public engine::Component {
  public:
    void LateUpdate() override;
};

}  // namespace game
