/*
 * Translates the parsed command line into the option structs of the game layer and hands over the
 * standard streams. The registering functions prepare an engine for play, while the Run functions
 * are called by main for one tool mode each and return the process's exit status. Tools that load
 * the game share ToolOptions, so they agree on where content comes from and that no files are
 * written.
 */
#include "app/game_hooks.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <thread>

#include "app/demo/demo_scene.h"
#include "engine/core/engine.h"
#include "game/automation/automation.h"
#include "game/bootstrap/app_hooks.h"
#include "game/checks/level_preview.h"
#include "game/checks/level_tools.h"
#include "game/checks/levels_check.h"
#include "game/checks/levels_daily.h"
#include "game/checks/levels_generate.h"
#include "game/checks/soak.h"
#include "game/construction/bake.h"

namespace app {

// Expects dataDir to be filled in already; the caller replaces an empty one by the platform's
// folder first. An empty contentDir is passed on as it is.
void RegisterGameScenes(engine::Engine& engine, const AppOptions& options) {
    RegisterDemoScene(engine);
    game::GameOptions game;
    game.dataDir = options.dataDir;
    game.contentDir = options.contentDir;
    game.levelsDir = options.levelsDir;
    game.settingsFile = options.settingsFile;
    game.remoteConfigFile = options.remoteConfigFile;
    game.testAds = options.testAds;
    game.editFile = options.editFile;
    // Broken content is logged by the game and shown as a notice; play still starts.
    game::RegisterGame(engine, game);
    game::RegisterOverlaySections();
}

void RegisterGameAutomation(engine::ScenarioRunner& runner) {
    game::RegisterAutomation(runner);
}

// Looks in the scene registry, so it must be called after the scenes are registered. Before that
// it would answer "Sandbox" even for a complete game.
const char* DefaultStartScene(const engine::Engine& engine) {
    // The consent screen comes first and leads on to the splash.
    return engine.scenes().IsRegistered("Consent") ? "Consent" : "Sandbox";
}

// Tests just for an empty path. A folder given on the command line is used as typed, without a
// look at whether it exists.
std::filesystem::path ContentDir(const AppOptions& options) {
    return options.contentDir.empty() ? std::filesystem::path(KNOTTED_CONTENT_DIR)
                                      : options.contentDir;
}

int RunBake(const AppOptions& options) {
    const auto dir = ContentDir(options);
    if (!game::RunBake(dir)) {
        return 1;
    }
    // The path's text is used within this one statement, so even a temporary path lives until
    // printf returns.
    std::printf("baked %s\n", game::BakedSkinningFile(dir).c_str());
    return 0;
}

namespace {

// The game as a tool runs it: content from the command line, nothing written.
game::GameOptions ToolOptions(const AppOptions& options) {
    // dataDir, testAds and editFile are not carried over and keep the defaults of GameOptions.
    game::GameOptions game;
    game.contentDir = ContentDir(options);
    game.levelsDir = options.levelsDir;
    game.settingsFile = options.settingsFile;
    game.remoteConfigFile = options.remoteConfigFile;
    game.writeFiles = false;
    return game;
}

}  // namespace

int RunLevelsCheck(const AppOptions& options) {
    game::LevelsCheckOptions check;
    check.playEvery = options.playEvery;
    // hardware_concurrency may answer 0 when it cannot tell, and the clamp turns that into 1. Two
    // cores give 2 processes and sixteen give 4. A number from --jobs skips the clamp, so 12 stays
    // 12.
    check.jobs = options.jobs > 0
                     ? options.jobs
                     : static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
    return game::RunLevelsCheck(ToolOptions(options), check, std::cout, std::cerr);
}

int RunLevelsSolve(const AppOptions& options) {
    return game::RunLevelsSolve(options.levelFile, std::cout, std::cerr);
}

int RunLevelsStats(const AppOptions& options) {
    // --levels names the catalogue folder itself, while --content names its parent: `--content X`
    // reads X/levels.
    const auto dir = options.levelsDir.empty() ? ContentDir(options) / "levels" : options.levelsDir;
    return game::RunLevelsStats(dir, options.json, std::cout, std::cerr);
}

int RunLevelsGenerate(const AppOptions& options) {
    game::GenerateOptions generate;
    generate.seed = options.generateSeed;
    generate.count = options.generateCount;
    generate.first = options.generateFirst;
    generate.boss = options.generateBoss;
    // Unlike the jobs of the level check, a 0 is not resolved here but passed on.
    generate.jobs = options.generateJobs;
    generate.out = options.outPath;
    return game::RunLevelsGenerate(generate, std::cout, std::cerr);
}

int RunLevelsPreview(const AppOptions& options) {
    // The parse step has made sure that exactly one of sheet and file is set. The pick list goes
    // with the sheet and has no effect on a single file.
    if (!options.previewSheet.empty()) {
        return game::RunPreviewSheet(options.previewSheet, options.previewPick, options.outPath,
                                     std::cout, std::cerr);
    }
    return game::RunPreview(options.previewFile, options.outPath, std::cout, std::cerr);
}

int RunLevelsDaily(const AppOptions& options) {
    // The date travels as the text that was typed; parsing made sure that one was given, not that
    // it is a real date.
    return game::RunLevelsDaily(options.dailyDate, options.outPath, std::cout, std::cerr);
}

int RunSoak(const AppOptions& options) {
    return game::RunSoak(ToolOptions(options), options.soakLevels, std::cout, std::cerr);
}

}  // namespace app
