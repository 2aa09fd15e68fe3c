/*
 * Parses the command line, then either runs one tool and returns its status or starts the game. A
 * game run claims the data folder, builds the engine, registers the scenes, picks a driver and
 * lets it run a scenario or a start scene. The scenes must be registered before a start scene is
 * chosen or loaded, and the teardown at the end follows a fixed order. Status 2 stands for bad
 * usage or an unknown scene, 3 for a data folder in use.
 */
#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>

#include "app/app_options.h"
#include "app/game_hooks.h"
#include "app/sandbox_scene.h"
#include "engine/automation/scenario_runner.h"
#include "engine/backend/headless/headless_driver.h"
#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/platform/app_services.h"
#include "engine/platform/data_dir.h"
#include "engine/platform/data_folder_lock.h"
#include "engine/platform/preferences.h"
#include "engine/platform/prefs_backup_system.h"
#include "engine/platform/process_launch.h"
#if defined(KNOTTED_HAS_WEB)
#include "engine/backend/web/web_driver.h"
#elif defined(KNOTTED_HAS_WINDOW)
#include "engine/backend/sdl_gl/window_driver.h"
#endif

namespace {

// How long a second copy of the game waits for the first to close before it gives up.
constexpr std::chrono::seconds kFolderWait{2};
// The exit status of a copy that found its data folder taken.
constexpr int kFolderTaken = 3;

// The build decides first: a web build returns its page driver whatever the options say. Otherwise
// a window is tried unless --headless was given, and both a failed window and a build without one
// end in the headless driver, so the caller gets a driver on each path.
std::unique_ptr<engine::FrameDriver> MakeDriver(engine::Engine& engine, const app::AppOptions& o) {
#if defined(KNOTTED_HAS_WEB)
    // A page has nowhere else to run: without WebGL 2 it says so instead of looping headless.
    auto page = std::make_unique<engine::WebDriver>(engine, o.windowWidth, o.windowHeight);
    page->EnableTestHook(app::RegisterGameAutomation);
    return page;
#else
    if (!o.headless) {
#ifdef KNOTTED_HAS_WINDOW
        auto window = std::make_unique<engine::WindowDriver>(engine, o.windowWidth, o.windowHeight);
        // When the window did not open, it is destroyed at the end of the enclosing block, before
        // the headless driver is made.
        if (window->ok()) {
            window->SetScriptedMode(!o.scenario.empty());
            window->SetScreenshotDir(o.screenshotDir);
            // Only a desktop session hands links on; headless runs just log them.
            engine::AppServices::SetUrlOpener(engine::OpenWithDesktop);
            return window;
        }
        engine::Log::Error("no window could be opened; running headless");
#else
        engine::Log::Warning("this build has no window backend; running headless");
#endif
    }
    // With no window to take a size from, the screen gets the requested one, so layout and aspect
    // ratio follow --window here too.
    engine.screen().width = o.windowWidth;
    engine.screen().height = o.windowHeight;
    return std::make_unique<engine::HeadlessDriver>(engine);
#endif
}

int RunGame(const app::AppOptions& o) {
    // Worked out once, because the lock, the preferences and the game must all mean the same
    // folder.
    const auto dataDir = o.dataDir.empty() ? engine::DefaultDataDir() : o.dataDir;
    // Taken before the preferences are opened, so a second copy stops before it touches the first
    // one's store. The lock object is declared ahead of the engine and is therefore destroyed
    // after it.
    const engine::DataFolderLock folder = engine::DataFolderLock::Take(dataDir, kFolderWait);
    if (folder.state() == engine::DataFolderLock::State::HeldByAnother) {
        std::fprintf(stderr, "knotted: %s; close it first, or give this one its own --data-dir\n",
                     folder.why().c_str());
        return kFolderTaken;
    }
    // A folder that cannot be locked is no reason to refuse play; just one held by another copy
    // is.
    if (folder.state() == engine::DataFolderLock::State::Unavailable) {
        engine::Log::Warning("data folder: " + folder.why() + "; playing on without its lock");
    }
    engine::Engine engine;
    // Seeded before the scenes are registered and loaded, so random numbers drawn from there on
    // start from the same state for the same --seed.
    engine::Random::Seed(o.seed);
    engine::Preferences::Open(dataDir);
    engine::AppServices::SetOnline(!o.offline);
    engine.System<engine::PrefsBackupSystem>();
    engine.System<engine::Input>();

    app::RegisterSandboxScene(engine);
    // A copy, since the options are const here and the game layer needs the folder really in use
    // instead of an empty path.
    app::AppOptions resolved = o;
    resolved.dataDir = dataDir;
    app::RegisterGameScenes(engine, resolved);
    auto driver = MakeDriver(engine, o);

    int status = 0;
    if (!o.scenario.empty()) {
        // The runner borrows the engine and the driver. It lives in this block, so it is gone
        // before either is torn down below.
        engine::ScenarioRunner runner(engine, *driver, std::cout, std::cerr);
        runner.SetScreenshotDir(o.screenshotDir);
        // Must come before RunFile, so that the game's automation is in place when the scenario
        // starts.
        app::RegisterGameAutomation(runner);
        status = runner.RunFile(o.scenario);
    } else {
        const std::string start =
            o.startScene.empty() ? app::DefaultStartScene(engine) : o.startScene;
        // An unknown name sets the status instead of returning, so the shutdown below still runs.
        if (!engine.scenes().LoadSceneAsync(start)) {
            std::fprintf(stderr, "knotted: no scene named \"%s\"\n", start.c_str());
            status = 2;
        } else {
            // --frames counts just here: 0 runs until quit, 600 stops after 600 frames. A scenario
            // run does not look at it.
            driver->RunUntilQuit(o.frames);
        }
    }
    // The engine shuts down while its driver still exists, and the preferences close last, so the
    // store stays open through both steps.
    engine.Shutdown();
    driver.reset();
    engine::Preferences::Close();
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    app::AppOptions options;
    // Tests whether a code is held, not its value, so the 0 from --help ends the program as well.
    if (auto code = app::ParseOptions(argc, argv, options)) {
        return *code;
    }
    // Set before the switch, so --quiet holds for the tools as well as for the game.
    engine::Log::SetEcho(!options.quiet);
    // Every mode is listed and there is no default, which lets a compiler warn when a new mode is
    // added without a case.
    switch (options.mode) {
        case app::AppOptions::Mode::Bake:
            return app::RunBake(options);
        case app::AppOptions::Mode::LevelsCheck:
            return app::RunLevelsCheck(options);
        case app::AppOptions::Mode::LevelsGenerate:
            return app::RunLevelsGenerate(options);
        case app::AppOptions::Mode::LevelsPreview:
            return app::RunLevelsPreview(options);
        case app::AppOptions::Mode::LevelsDaily:
            return app::RunLevelsDaily(options);
        case app::AppOptions::Mode::LevelsSolve:
            return app::RunLevelsSolve(options);
        case app::AppOptions::Mode::LevelsStats:
            return app::RunLevelsStats(options);
        case app::AppOptions::Mode::Soak:
            return app::RunSoak(options);
        case app::AppOptions::Mode::Play:
            // The level editor arrives here too, as it runs in Play mode with its own start scene.
            break;
    }
    return RunGame(options);
}
