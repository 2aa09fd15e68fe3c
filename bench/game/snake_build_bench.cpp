// The largest starter level's snakes: building them (the generator's work without its waits
// between steps) and one frame with every one of them sliding (followers, skinning, physics).
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/camera.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/spline/path_spline.h"
#include "game/construction/bake.h"
#include "game/construction/snake_generator.h"
#include "game/content/level_loader.h"
#include "game/records/save_data.h"
#include "game/snakes/snake.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

const game::content::LevelRecord& LargestLevel() {
    static const game::content::CatalogueLoad load =
        game::content::LoadCatalogue(std::filesystem::path(KNOTTED_SOURCE_DIR) / "content/levels");
    static const game::content::LevelRecord* largest = [] {
        const game::content::LevelRecord* best = nullptr;
        int bestBones = -1;
        for (const auto* list : {&load.catalogue.levels, &load.catalogue.bossLevels}) {
            for (const auto& level : *list) {
                int bones = 0;
                for (const auto& snake : level.snakes) {
                    bones += snake.length + 5;
                }
                if (bones > bestBones) {
                    bestBones = bones;
                    best = &level;
                }
            }
        }
        return best;
    }();
    return *largest;
}

std::shared_ptr<game::LevelData> Skinning() {
    static const std::shared_ptr<game::LevelData> data = [] {
        std::string error;
        auto loaded =
            game::LoadBakedSkinning(std::filesystem::path(KNOTTED_SOURCE_DIR) / "content", error);
        if (!loaded) {
            engine::Log::Error(error);
        }
        return loaded;
    }();
    return data;
}

// A board with the main camera, the generator and the level's paths, ready to build.
struct Board {
    Board() {
        engine::Log::SetEcho(false);
        game::SaveData::isFromStart = false;
        engine::SceneObject* camera = engine.CreateObject("Main Camera");
        camera->SetTag("MainCamera");
        camera->AddComponent<engine::Camera>();
        camera->transform().SetPositionAndRotation({0, 30, 0},
                                                   engine::LookRotation({0, -1, 0}, {0, 0, 1}));
        generator = game::CreateSnakeGenerator(engine, Skinning());
        for (const auto& snake : LargestLevel().snakes) {
            auto* path = engine.CreateObject("path")->AddComponent<engine::PathSpline>();
            path->SetType(snake.path.type);
            std::vector<engine::SplinePoint> points;
            for (engine::Vec2 p : snake.path.points) {
                points.push_back(engine::SplinePoint::At({p.x, 0.0f, p.y}));
            }
            if (snake.path.type == engine::SplineType::Bezier) {
                engine::SmoothTangents(points);
            }
            path->SetPoints(std::move(points));
            game::SnakeProperties record;
            record.path = path->refAs<engine::PathSpline>();
            record.length = snake.length;
            record.priority = snake.priority;
            record.color = snake.color;
            record.canTangle = snake.canTangle;
            records.push_back(record);
        }
        std::stable_sort(records.begin(), records.end(),
                         [](const auto& a, const auto& b) { return a.length > b.length; });
        engine.Step(kFrame);  // the generator's first frame captures its template
    }
    void Build() {
        generator->SetVertexData();
        for (std::size_t i = 0; i < records.size(); ++i) {
            generator->snakeIndex = static_cast<int>(i);
            if (game::Snake* snake = generator->BuildImmediate(records[i])) {
                snakes.push_back(snake);
            }
        }
    }

    engine::Engine engine;
    game::SnakeGenerator* generator = nullptr;
    std::vector<game::SnakeProperties> records;
    std::vector<game::Snake*> snakes;
};

void BM_BuildLargestStarterLevel(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto board = std::make_unique<Board>();
        state.ResumeTiming();
        board->Build();
        benchmark::DoNotOptimize(board->snakes.data());
        state.PauseTiming();
        if (board->snakes.size() != board->records.size()) {
            state.SkipWithError("a snake of the level was not built");
        }
        board.reset();
        state.ResumeTiming();
    }
    state.counters["snakes"] = static_cast<double>(LargestLevel().snakes.size());
    state.SetLabel(LargestLevel().file.filename().string());
}
BENCHMARK(BM_BuildLargestStarterLevel)->Unit(benchmark::kMillisecond);

void BM_FrameWithEverySnakeSliding(benchmark::State& state) {
    Board board;
    board.Build();
    for (int i = 0; i < 30; ++i) {
        board.engine.Step(kFrame);  // ready and at rest
    }
    std::vector<float> direction(board.snakes.size(), -1.0f);
    for (auto _ : state) {
        // A snake that stopped (path end, start, or another snake) turns round, so every snake
        // keeps sliding frame after frame.
        for (std::size_t i = 0; i < board.snakes.size(); ++i) {
            game::Snake& snake = *board.snakes[i];
            if (snake.input == 0.0f) {
                direction[i] = -direction[i];
                snake.SuspendFollowers(false);
                snake.input = direction[i] * snake.calculatedSpeedValue();
            }
        }
        board.engine.Step(kFrame);
    }
    state.counters["snakes"] = static_cast<double>(board.snakes.size());
}
BENCHMARK(BM_FrameWithEverySnakeSliding)->Unit(benchmark::kMicrosecond);

}  // namespace
