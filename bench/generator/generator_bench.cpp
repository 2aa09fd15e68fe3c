// Generating levels of the hardest band: each is placed snake by snake, proven clearable by the
// solver and checked against the layout rules before it counts.
#include <benchmark/benchmark.h>

#include "game/puzzle/level_generator.h"

namespace {

void GenerateHardestBand(benchmark::State& state) {
    constexpr int kLevels = 20;
    int snakes = 0;
    for (auto _ : state) {
        snakes = 0;
        // Every fourth level from 121 to 197: the whole band, crowded end included.
        for (int i = 0; i < kLevels; ++i) {
            const int number = 121 + 4 * i;
            const auto level =
                game::puzzle::GenerateLevel(game::puzzle::TargetFor(number, false),
                                            game::puzzle::LevelSeed(2026, number, false));
            if (!level) {
                state.SkipWithError("a level could not be generated");
                return;
            }
            snakes += level->grade.snakes;
        }
        benchmark::DoNotOptimize(snakes);
    }
    state.counters["levels"] = kLevels;
    state.counters["snakes"] = snakes;
}
BENCHMARK(GenerateHardestBand)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
