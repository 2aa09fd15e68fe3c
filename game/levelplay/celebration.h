#pragma once

#include "engine/core/engine.h"

namespace game {

// The celebration of a completed level, hidden until shown: confetti thrown in from the top
// corners of the screen over the board, hiding itself again once the confetti has fallen.
// Completion shows the main camera's first child, so make this the camera's first child.
engine::SceneObject* CreateCelebration(engine::Engine& engine, engine::Transform& camera);

}  // namespace game
