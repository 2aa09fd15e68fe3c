#pragma once

#include "app/app_options.h"

namespace engine {
class Engine;
class ScenarioRunner;
}  // namespace engine

namespace app {

// The seams between the executable and the game layer.
void RegisterGameScenes(engine::Engine& engine, const AppOptions& options);
void RegisterGameAutomation(engine::ScenarioRunner& runner);
// The content folder: --content, else the game's own content/.
std::filesystem::path ContentDir(const AppOptions& options);
// The scene a normal start opens.
const char* DefaultStartScene(const engine::Engine& engine);
int RunBake(const AppOptions& options);
int RunLevelsCheck(const AppOptions& options);
int RunLevelsGenerate(const AppOptions& options);
int RunLevelsPreview(const AppOptions& options);
int RunLevelsDaily(const AppOptions& options);
int RunLevelsSolve(const AppOptions& options);
int RunLevelsStats(const AppOptions& options);
int RunSoak(const AppOptions& options);

}  // namespace app
