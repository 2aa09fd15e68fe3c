#pragma once

#include "engine/core/engine.h"
#include "engine/core/math.h"

namespace engine {
class Camera;
}

namespace game::world {

// The main camera high above the board, looking straight down with +z up the screen, fitted to
// the screen's width by a CameraManager.
engine::Camera* AddMainCamera(engine::Engine& e, engine::Vec4 background);

// A still, rounded body lying on the board, for menu decoration.
void AddDecorBody(engine::Engine& e, engine::Vec3 at, float yawDegrees, float length,
                  engine::Vec4 color, int order);

}  // namespace game::world
