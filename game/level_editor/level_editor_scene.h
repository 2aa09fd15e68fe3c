#pragma once

#include <filesystem>
#include <memory>

#include "engine/core/engine_system.h"
#include "game/scenes/game_context.h"

namespace engine {
class Engine;
}

namespace game {

class EditorSession;

inline constexpr const char* kLevelEditorScene = "LevelEditor";

// The designer's session for the run. It outlives the editor scene, so a play of the level
// returns to the editor as it was left; opening another file replaces it.
class LevelEditorSystem : public engine::EngineSystem {
  public:
    using EngineSystem::EngineSystem;
    std::shared_ptr<EditorSession> session;
};

// Registers the scene "LevelEditor", building it from `context` around the session of the
// engine's LevelEditorSystem, and opens `file` in that session (created by Save when it does not
// exist yet).
void RegisterLevelEditor(engine::Engine& engine, std::shared_ptr<GameContext> context,
                         std::filesystem::path file);

// Starts a session on `file` in place of the one before; the scene shows it once (re)loaded.
EditorSession& OpenInEditor(engine::Engine& engine, std::filesystem::path file);

}  // namespace game
