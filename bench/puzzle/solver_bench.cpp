// The puzzle model on its own: laying out a board and solving it, with no engine running. The
// 30-snake level is drawn here: six rows of five snakes heading right, each row a chain (every
// snake's way runs through the bodies ahead of it), and six columns of snakes of higher priority
// lying across the rows' tails, so each row also waits for the column over its last snake.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <optional>

#include "game/content/level_loader.h"
#include "game/puzzle/board.h"
#include "game/puzzle/solver.h"

namespace {

game::content::SnakeRecord Straight(engine::Vec2 from, engine::Vec2 step, int points, int length,
                                    int priority) {
    game::content::SnakeRecord snake;
    for (int i = 0; i < points; ++i) {
        snake.path.points.push_back(from + static_cast<float>(i) * step);
    }
    snake.length = length;
    snake.priority = priority;
    snake.canTangle = true;
    return snake;
}

game::content::LevelRecord ThirtySnakes() {
    game::content::LevelRecord level;
    for (int row = 0; row < 6; ++row) {
        const float z = -10.0f + 4.0f * static_cast<float>(row);
        for (int i = 0; i < 4; ++i) {
            level.snakes.push_back(
                Straight({-12.0f + 6.0f * static_cast<float>(i), z}, {1, 0}, 40, i % 2, 0));
        }
    }
    // Columns near the rows' tails, above them, leaving upward past the top row.
    for (int column = 0; column < 6; ++column) {
        level.snakes.push_back(
            Straight({-11.2f + 0.3f * static_cast<float>(column), -12.0f + 4.0f * column}, {0, 1},
                     40, 0, 1));
    }
    return level;
}

game::puzzle::Board Lay(const game::content::LevelRecord& level) {
    std::optional<game::puzzle::Board> board = game::puzzle::Board::Build(level);
    return board ? std::move(*board) : *game::puzzle::Board::Build(game::content::LevelRecord{});
}

void BM_SolveThirtySnakes(benchmark::State& state) {
    const game::puzzle::Board board = Lay(ThirtySnakes());
    if (board.size() != 30 || !game::puzzle::Solve(board).solvable) {
        state.SkipWithError("the 30-snake level is not a solvable board of 30 snakes");
        return;
    }
    for (auto _ : state) {
        game::puzzle::Solution solution = game::puzzle::Solve(board);
        benchmark::DoNotOptimize(solution);
    }
}
BENCHMARK(BM_SolveThirtySnakes)->Unit(benchmark::kMicrosecond);

void BM_GradeThirtySnakes(benchmark::State& state) {
    const game::puzzle::Board board = Lay(ThirtySnakes());
    const game::puzzle::Solution solution = game::puzzle::Solve(board);
    for (auto _ : state) {
        game::puzzle::Grade grade = game::puzzle::GradeBoard(board, solution);
        benchmark::DoNotOptimize(grade);
    }
}
BENCHMARK(BM_GradeThirtySnakes)->Unit(benchmark::kMicrosecond);

void BM_LayOutThirtySnakes(benchmark::State& state) {
    const game::content::LevelRecord level = ThirtySnakes();
    for (auto _ : state) {
        std::optional<game::puzzle::Board> board = game::puzzle::Board::Build(level);
        benchmark::DoNotOptimize(board);
    }
}
BENCHMARK(BM_LayOutThirtySnakes)->Unit(benchmark::kMicrosecond);

// The shipped level with the most snakes, laid out as a model.
void BM_LayOutLargestShippedLevel(benchmark::State& state) {
    const game::content::CatalogueLoad load =
        game::content::LoadCatalogue(std::filesystem::path(KNOTTED_CONTENT_DIR) / "levels");
    std::vector<game::content::LevelRecord> all(load.catalogue.levels.begin(),
                                                load.catalogue.levels.end());
    all.insert(all.end(), load.catalogue.bossLevels.begin(), load.catalogue.bossLevels.end());
    if (!load.ok() || all.empty()) {
        state.SkipWithError("the shipped catalogue could not be loaded");
        return;
    }
    const auto largest = std::max_element(all.begin(), all.end(), [](const auto& a, const auto& b) {
        return a.snakes.size() < b.snakes.size();
    });
    state.SetLabel(largest->file.filename().string() + ", " +
                   std::to_string(largest->snakes.size()) + " snakes");
    for (auto _ : state) {
        std::optional<game::puzzle::Board> board = game::puzzle::Board::Build(*largest);
        benchmark::DoNotOptimize(board);
    }
}
BENCHMARK(BM_LayOutLargestShippedLevel)->Unit(benchmark::kMicrosecond);

}  // namespace
