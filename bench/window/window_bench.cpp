// The window backend's speed on this machine. Needs a display; to match the test machine run
//   LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy xvfb-run -a bench_window
// The start-up target (first frame within 400 ms of process start) also counts the time before
// main; the game logs that figure itself ("first frame shown N ms after start").
#include <benchmark/benchmark.h>

#include "bench/bench_once.h"

#include <cstdlib>

#include "app/demo/demo_scene.h"
#include "engine/backend/sdl_gl/window_driver.h"
#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/ui/ui_system.h"

namespace {

bool HaveDisplay(benchmark::State& state) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        state.SkipWithError("no display: run under xvfb-run");
        return false;
    }
    return true;
}

void PrepareDemo(engine::Engine& engine) {
    engine.System<engine::Input>();
    engine.System<engine::UiSystem>();
    app::RegisterDemoScene(engine);
    engine.scenes().LoadSceneAsync("Demo");
}

// From nothing to the demo's first frame on screen: window, GL context, shaders, font atlas, the
// scene's build and its first draw (the sound device opens right after and is counted too).
void BM_OpenWindowToFirstFrame(benchmark::State& state) {
    if (!HaveDisplay(state)) {
        return;
    }
    for (auto _ : state) {
        engine::Engine engine;
        PrepareDemo(engine);
        engine::WindowDriver driver(engine, 540, 960);
        if (!driver.ok()) {
            state.SkipWithError("no window");
            return;
        }
        driver.SetScriptedMode(true);
        driver.RunFrame();
        state.PauseTiming();
        engine.Shutdown();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenWindowToFirstFrame)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::Iterations(8));

// One steady frame of the demo: events, engine step, world, interface, multisample resolve, swap.
void BM_DemoFrame(benchmark::State& state) {
    if (!HaveDisplay(state)) {
        return;
    }
    engine::Engine engine;
    PrepareDemo(engine);
    engine::WindowDriver driver(engine, 540, 960);
    if (!driver.ok()) {
        state.SkipWithError("no window");
        return;
    }
    driver.SetScriptedMode(true);
    for (int i = 0; i < 30; ++i) {
        driver.RunFrame();
    }
    for (auto _ : state) {
        driver.RunFrame();
    }
    engine.Shutdown();
}
BENCHMARK(BM_DemoFrame)->Unit(benchmark::kMillisecond);

}  // namespace
