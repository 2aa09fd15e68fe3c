#include "app/game_hooks.h"

#include <cstdio>

#include "engine/core/engine.h"

namespace app {

void RegisterGameScenes(engine::Engine& /*engine*/, const AppOptions& /*options*/) {}

void RegisterGameAutomation(engine::ScenarioRunner& /*runner*/) {}

const char* DefaultStartScene(const engine::Engine& engine) {
    return engine.scenes().IsRegistered("SplashScreen") ? "SplashScreen" : "Sandbox";
}

int RunBake(const AppOptions& /*options*/) {
    std::fprintf(stderr, "knotted bake: the snake construction is not part of this build yet\n");
    return 2;
}

int RunLevelsCheck(const AppOptions& /*options*/) {
    std::fprintf(stderr, "knotted levels check: the puzzle rules are not part of this build yet\n");
    return 2;
}

}  // namespace app
