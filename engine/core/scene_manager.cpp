/*
 * Maps names to scene builders and carries out queued loads. LoadSceneAsync only checks the name
 * and queues a request; ProcessPendingLoad later does the whole swap in one call and reports
 * through the shared SceneLoad. Builders are replaced but not removed, so a name that passed the
 * check is still found at the swap.
 */
#include "engine/core/scene_manager.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

void SceneManager::Register(std::string name, SceneBuilder builder) {
    builders_[std::move(name)] = std::move(builder);
}

bool SceneManager::IsRegistered(const std::string& name) const {
    return builders_.count(name) > 0;
}

std::vector<std::string> SceneManager::registeredNames() const {
    std::vector<std::string> names;
    for (const auto& [name, builder] : builders_) {
        names.push_back(name);
    }
    return names;
}

std::shared_ptr<SceneLoad> SceneManager::LoadSceneAsync(const std::string& name) {
    if (!IsRegistered(name)) {
        Log::Error("scene load: no scene named \"" + name + "\"");
        return nullptr;
    }
    auto load = std::make_shared<SceneLoad>();
    load->sceneName = name;
    load->progress = 0.1f;
    pending_.push_back(load);
    return load;
}

void SceneManager::ProcessPendingLoad() {
    if (pending_.empty()) {
        return;
    }
    // One load per call, taken off the queue before building, so a load requested by the builder
    // stays queued for a later call.
    auto load = pending_.front();
    pending_.pop_front();
    engine_.DestroySceneObjects();
    active_ = load->sceneName;
    // Copy the builder: building may register scenes.
    SceneBuilder builder = builders_.at(load->sceneName);
    builder(engine_);
    load->progress = 1.0f;
    load->isDone = true;
    engine_.NotifySceneSwapped(active_);
}

}  // namespace engine
