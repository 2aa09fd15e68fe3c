#pragma once

#include "engine/core/engine_system.h"

namespace engine {

// Refreshes the preference backup at the safe points of a run: a scene load, the app going to
// the background, quitting.
class PrefsBackupSystem : public EngineSystem {
  public:
    using EngineSystem::EngineSystem;
    void OnSceneSwapped(const std::string& sceneName) override;
    void OnApplicationPause(bool paused) override;
    void OnQuit() override;
};

}  // namespace engine
