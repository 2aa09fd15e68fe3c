#pragma once

#include "engine/core/engine_system.h"

namespace engine {

// Asks for a fresh preference backup at the safe points of a run: a scene load, the app going
// to the background, quitting. The store's disk writer makes it; where that writer has no thread
// of its own, its work runs at the end of each frame.
class PrefsBackupSystem : public EngineSystem {
  public:
    using EngineSystem::EngineSystem;
    void OnSceneSwapped(const std::string& sceneName) override;
    void OnApplicationPause(bool paused) override;
    void OnQuit() override;
    void EndOfFrame() override;
};

}  // namespace engine
