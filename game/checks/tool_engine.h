#pragma once

#include "engine/core/engine.h"
#include "game/bootstrap/app_hooks.h"

namespace game {

struct GameContext;

// Sets up a headless engine the way the level tools play: the reference screen, one seed, and the
// game registered without writing files, so a tool run leaves nothing behind. Returns the game's
// context.
const GameContext& StartToolEngine(engine::Engine& engine, const GameOptions& options);

}  // namespace game
