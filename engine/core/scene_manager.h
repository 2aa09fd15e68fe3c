#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Engine;

// Progress of one asynchronous scene load.
struct SceneLoad {
    std::string sceneName;
    float progress = 0.0f;
    bool isDone = false;
};

// Builds a scene's objects in code.
using SceneBuilder = std::function<void(Engine&)>;

// Registry of scenes by name and the loads in flight. A load requested during a frame swaps the
// scene at the start of the next frame.
class SceneManager {
  public:
    explicit SceneManager(Engine& engine) : engine_(engine) {}

    void Register(std::string name, SceneBuilder builder);
    bool IsRegistered(const std::string& name) const;
    std::vector<std::string> registeredNames() const;

    // Null when no scene of that name exists (logged).
    std::shared_ptr<SceneLoad> LoadSceneAsync(const std::string& name);
    const std::string& activeSceneName() const { return active_; }
    bool isLoading() const { return !pending_.empty(); }

    // Called by the engine at the scene-swap point of the frame.
    void ProcessPendingLoad();

  private:
    Engine& engine_;
    std::map<std::string, SceneBuilder> builders_;
    std::deque<std::shared_ptr<SceneLoad>> pending_;
    std::string active_;
};

}  // namespace engine
