#pragma once

#include <filesystem>
#include <memory>

#include "engine/core/engine_system.h"
#include "game/scenes/game_context.h"

namespace game {

// Holds the run's loaded content for the engine's lifetime, so automation can swap the level
// folder the scenes are built from.
class GameContextSystem : public engine::EngineSystem {
  public:
    explicit GameContextSystem(engine::Engine& engine)
        : EngineSystem(engine), context(std::make_shared<GameContext>()) {}

    std::shared_ptr<GameContext> context;

    // Reads the catalogue in `folder`: its list and that every file it names is there, or with
    // `readEveryLevel` (see GameOptions) every level file too. On refusal every reason is kept
    // in the context (and logged, unless `log` is false) and play is off until a good catalogue
    // is loaded. True when it loaded.
    bool LoadLevels(const std::filesystem::path& folder, bool log = true);
    bool readEveryLevel = false;
};

}  // namespace game
