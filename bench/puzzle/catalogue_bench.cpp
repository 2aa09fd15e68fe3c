// The whole starter catalogue played out headless, as `knotted levels check` plays it: every level
// twice from a fresh gameplay scene, once tapping only free snakes and once carelessly, until
// every snake has slid off the board and the completion shows. The figure is simulated frames per
// second of wall time.
#include <benchmark/benchmark.h>

#include "bench/bench_once.h"

#include "engine/core/log.h"
#include "game/checks/levels_check.h"

namespace {

void BM_ClearStarterCatalogue(benchmark::State& state) {
    engine::Log::SetEcho(false);
    game::GameOptions options;
    options.contentDir = KNOTTED_CONTENT_DIR;
    // The fourteen hand-made starter levels, kept as a test catalogue beside the generated one,
    // so the figure stays comparable from build to build.
    options.levelsDir = KNOTTED_STARTER_LEVELS;
    long frames = 0;
    for (auto _ : state) {
        const game::CatalogueRun run = game::PlayCatalogue(options);
        if (!run.allCleared()) {
            state.SkipWithError("a starter level was not cleared");
            return;
        }
        frames += run.frames;
    }
    state.counters["frames"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ClearStarterCatalogue)
    ->Unit(benchmark::kSecond)
    ->Iterations(bench::Iterations(3))
    ->UseRealTime();

}  // namespace
