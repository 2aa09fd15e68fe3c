/*
 * Runs a scene's start-up actions in list order and passes scene changes to the engine's
 * asynchronous loader.
 */
#include "game/scenes/scene_actions.h"

#include "engine/core/engine.h"

namespace game {

void SceneActions::Start() {
    for (const auto& action : onStart) {
        action();
    }
}

void SceneActions::LoadScene(const std::string& sceneName) {
    engine().scenes().LoadSceneAsync(sceneName);
}

}  // namespace game
