// A crowded level coming up in the gameplay scene, as the player meets it: the scene loads, the
// loading overlay runs and the snakes are built within the frame budget. The figures are the
// longest frame while the level loads (wall time of the engine step) and the game time until
// every snake is built and ready; a level that is not fully up within the 1.5 s overlay fails.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/bench_once.h"
#include "bench/support/crowded_level.h"
#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/platform/preferences.h"
#include "game/automation/snake_automation.h"
#include "game/bootstrap/app_hooks.h"
#include "game/levelplay/level_progress.h"
#include "game/levelplay/snake_tangle_manager.h"
#include "game/records/save_data.h"
#include "game/scenes/scenes.h"
#include "game/snakes/snake.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kOverlaySeconds = 1.5;

// The game as the benchmark runs it: a fresh engine on an in-memory store, playing `folder`.
struct Game {
    explicit Game(const std::filesystem::path& folder) {
        engine::Preferences::OpenInMemory();
        engine = std::make_unique<engine::Engine>();
        engine->screen().width = 540;
        engine->screen().height = 960;
        engine->System<engine::Input>();
        game::GameOptions options;
        options.levelsDir = folder;
        options.writeFiles = false;
        registered = game::RegisterGame(*engine, options);
    }
    ~Game() {
        engine->Shutdown();
        engine.reset();
        engine::Preferences::Close();
    }

    // Enters play at the first level and steps until its `count` snakes are built and ready (or
    // twice the overlay has passed); the longest frame and the game time taken are kept.
    void Play(int count) {
        const game::SavedProgress progress = game::ProgressFor(false, 1);
        game::SaveData::TangleSnakeLevel(progress.level);
        game::SaveData::SnakeBossLevel(progress.boss);
        game::SaveData::isFromStart = true;
        engine->scenes().LoadSceneAsync(game::kGamePlayScene);
        std::vector<game::Snake*> snakes;
        bool ready = false;
        readySeconds = 0.0;
        while (readySeconds < 2.0 * kOverlaySeconds && !ready) {
            const auto start = std::chrono::steady_clock::now();
            engine->Step(kFrame);
            worstMs = std::max(worstMs, std::chrono::duration<double, std::milli>(
                                            std::chrono::steady_clock::now() - start)
                                            .count());
            readySeconds += kFrame;
            game::LiveSnakes(*engine, snakes);
            ready = static_cast<int>(snakes.size()) == count &&
                    std::all_of(snakes.begin(), snakes.end(),
                                [](const game::Snake* s) { return s->isInit; });
        }
    }

    std::unique_ptr<engine::Engine> engine;
    bool registered = false;
    double worstMs = 0.0;
    double readySeconds = 0.0;
};

// The worst over every iteration: the longest frame and the slowest level to come up.
struct Worst {
    double frameMs = 0.0;
    double readySeconds = 0.0;
    void Add(const Game& game) {
        frameMs = std::max(frameMs, game.worstMs);
        readySeconds = std::max(readySeconds, game.readySeconds);
    }
};

void Report(benchmark::State& state, int count, const Worst& worst) {
    if (worst.readySeconds > kOverlaySeconds) {
        state.SkipWithError("the level was not up within the loading overlay");
    }
    state.counters["snakes"] = count;
    state.counters["worstFrameMs"] = worst.frameMs;
    state.counters["readySeconds"] = worst.readySeconds;
}

// The player's first entry into play: the splash and the menu shown in real time, as the
// window shows them, then Play. The skinning data is read afresh for every game; the sounds are
// made once a process, so for the very first entry run this one alone
// (--benchmark_filter=FirstEntry).
void FirstEntryIntoPlay(benchmark::State& state) {
    engine::Log::SetEcho(false);
    const bench::CrowdedCatalogue catalogue(60);
    Worst worst;
    for (auto _ : state) {
        state.PauseTiming();
        Game game(catalogue.folder);
        game.engine->scenes().LoadSceneAsync(game::kSplashScene);
        auto next = std::chrono::steady_clock::now();
        while (game.engine->scenes().activeSceneName() != game::kMainMenuScene) {
            next += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(next);
            game.engine->Step(kFrame);
        }
        state.ResumeTiming();
        game.Play(60);
        worst.Add(game);
    }
    Report(state, 60, worst);
}
BENCHMARK(FirstEntryIntoPlay)
    ->Name("BM_FirstEntryIntoPlay/crowded/60")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void LoadCrowdedLevel(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::Log::SetEcho(false);
    const bench::CrowdedCatalogue catalogue(count);
    Worst worst;
    for (auto _ : state) {
        Game game(catalogue.folder);
        if (!game.registered) {
            state.SkipWithError("the crowded catalogue was refused");
            break;
        }
        // The first entry reads the skinning data (the splash has not read it ahead here); the
        // figures are for the level coming up again, as after Restart or Next.
        game.Play(count);
        game.worstMs = 0.0;
        game.Play(count);
        worst.Add(game);
    }
    Report(state, count, worst);
}
BENCHMARK(LoadCrowdedLevel)
    ->Name("BM_LoadLevel/crowded")
    ->Arg(10)
    ->Arg(30)
    ->Arg(60)
    ->Arg(256)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::Iterations(3));

}  // namespace
