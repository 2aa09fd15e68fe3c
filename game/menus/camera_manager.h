#pragma once

#include "engine/core/component.h"
#include "engine/core/screen.h"

namespace game {

// Fits the main camera to the screen so the board shows horizontalResolution / 100 world units
// across on every aspect ratio (19.2 by default). U refits, for trying window shapes.
class CameraManager : public engine::Component {
  public:
    float horizontalResolution = 1920.0f;

    void Start() override;
    void Update() override;
    void SetRatio();
    // The orthographic size that shows horizontalResolution / 100 world units across `screen`.
    float FittedSize(const engine::Screen& screen) const;
};

}  // namespace game
