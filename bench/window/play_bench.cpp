// The game in a real window, as a player meets it: a level comes up behind the loading overlay,
// then ten seconds of play in which a snake that may leave is tapped every three quarters of a
// second. Each frame is timed from its events to the end of its swap (wall time and the CPU time
// of every thread, the software rasteriser's included); the figures are the median and the worst
// frame of the ten seconds, and the most triangles and draw calls a frame handed the driver.
// Needs a display; to match the target machine run scripts/window-bench (Xvfb, software GL,
// 540 x 960).
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/bench_once.h"
#include "bench/support/crowded_level.h"
#include "engine/backend/sdl_gl/window_driver.h"
#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/platform/preferences.h"
#include "game/automation/snake_automation.h"
#include "game/automation/snake_tap.h"
#include "game/bootstrap/app_hooks.h"
#include "game/levelplay/snake_tangle_manager.h"
#include "game/records/save_data.h"
#include "game/scenes/scenes.h"
#include "game/snakes/snake.h"
#include "game/snakes/snake_rules.h"

namespace {

constexpr int kPlayFrames = 600;  // ten seconds at 60 frames a second
// Run once as a test (the sanitizer build), a fifth of a second of play and two taps.
constexpr int kPlayFramesOnce = 12;
constexpr int kFramesPerTap = 45;
constexpr int kFramesPerTapOnce = 6;
// The loading overlay takes 1.5 s; the level must be up within twice that.
constexpr int kComeUpFrames = 180;

double Median(std::vector<double> values) {
    if (values.empty()) {
        return 0.0;
    }
    const auto middle = values.begin() + static_cast<long>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

void PlayInWindow(benchmark::State& state, const std::filesystem::path& levels, int level,
                  int snakes) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        state.SkipWithError("no display: run under xvfb-run (scripts/window-bench)");
        return;
    }
    engine::Log::SetEcho(false);
    const int frames = bench::RunningOnce() ? kPlayFramesOnce : kPlayFrames;
    const int framesPerTap = bench::RunningOnce() ? kFramesPerTapOnce : kFramesPerTap;
    std::vector<double> wall;
    std::vector<double> cpu;
    int triangles = 0;
    int drawCalls = 0;
    int fewestOnBoard = snakes;
    for (auto _ : state) {
        engine::Preferences::OpenInMemory();
        {
            engine::Engine engine;
            engine.System<engine::Input>();
            game::GameOptions options;
            options.levelsDir = levels;
            options.writeFiles = false;
            engine::WindowDriver driver(engine, 540, 960);
            if (!driver.ok() || !game::RegisterGame(engine, options)) {
                state.SkipWithError("no window, or the catalogue was refused");
                break;
            }
            driver.SetScriptedMode(true);
            game::SaveData::TangleSnakeLevel(level);
            game::SaveData::isFromStart = true;
            engine.scenes().LoadSceneAsync(game::kGamePlayScene);
            std::vector<game::Snake*> live;
            const auto up = [] {
                const game::SnakeTangleManager* manager = game::SnakeTangleManager::Instance.get();
                return manager && !manager->stopInput;
            };
            for (int i = 0; i < kComeUpFrames && !up(); ++i) {
                driver.RunFrame();
            }
            game::LiveSnakes(engine, live);
            if (static_cast<int>(live.size()) != snakes) {
                state.SkipWithError("the level did not come up with all its snakes");
                break;
            }
            for (int frame = 0; frame < frames; ++frame) {
                if (frame % framesPerTap == framesPerTap - 1) {
                    game::LiveSnakes(engine, live);
                    for (const game::Snake* snake : live) {
                        if (game::JudgeTap(*snake) == game::puzzle::Verdict::MayLeave &&
                            game::QueueTapOn(engine, *snake)) {
                            break;
                        }
                    }
                }
                driver.RunFrame();
                const engine::RenderStats& stats = *driver.renderStats();
                wall.push_back(stats.wallMs);
                cpu.push_back(stats.cpuMs);
                triangles = std::max(triangles, stats.triangles);
                drawCalls = std::max(drawCalls, stats.drawCalls);
            }
            game::LiveSnakes(engine, live);
            fewestOnBoard = std::min(fewestOnBoard, static_cast<int>(live.size()));
            engine.Shutdown();
        }
        engine::Preferences::Close();
    }
    if (fewestOnBoard == snakes && !bench::RunningOnce()) {
        state.SkipWithError("no snake left the board in ten seconds of play");
    }
    state.counters["medianMs"] = Median(wall);
    state.counters["worstMs"] = wall.empty() ? 0.0 : *std::max_element(wall.begin(), wall.end());
    state.counters["medianCpuMs"] = Median(cpu);
    state.counters["worstCpuMs"] = cpu.empty() ? 0.0 : *std::max_element(cpu.begin(), cpu.end());
    state.counters["triangles"] = triangles;
    state.counters["drawCalls"] = drawCalls;
    state.counters["snakesLeft"] = fewestOnBoard;
}

void BM_PlayLargestShipped(benchmark::State& state) {
    // Level 199 as shipped before the catalogue was regenerated: 27 snakes, more than any level
    // of the composing generator, kept frozen so the figure stays comparable.
    PlayInWindow(state,
                 std::filesystem::path(KNOTTED_SOURCE_DIR) / "tests/scenarios/data/crowded_levels",
                 1, 27);
}
BENCHMARK(BM_PlayLargestShipped)
    ->Name("BM_WindowPlay/level199")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void BM_PlayCrowded(benchmark::State& state) {
    const bench::CrowdedCatalogue catalogue(60);
    PlayInWindow(state, catalogue.folder, 1, 60);
}
BENCHMARK(BM_PlayCrowded)
    ->Name("BM_WindowPlay/crowded_60")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
