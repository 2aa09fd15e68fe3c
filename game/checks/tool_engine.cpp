/*
 * Fixes the random seed and the 540 by 960 screen before it registers the game, so registration
 * already finds both in place.
 */
#include "game/checks/tool_engine.h"

#include "engine/core/input.h"
#include "engine/core/random.h"
#include "game/bootstrap/game_context_system.h"

namespace game {

const GameContext& StartToolEngine(engine::Engine& engine, const GameOptions& options) {
    engine::Random::Seed(1);
    engine.screen().width = 540;
    engine.screen().height = 960;
    engine.System<engine::Input>();
    // Changed as a copy, so the caller's options stay as they were.
    GameOptions own = options;
    own.writeFiles = false;
    own.readEveryLevel = true;
    RegisterGame(engine, own);
    return *engine.System<GameContextSystem>().context;
}

}  // namespace game
