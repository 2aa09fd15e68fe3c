// Levels of snakes on a headless board: building them (the generator's work without its waits
// between steps) and one frame of play, at rest or with snakes sliding (followers, poses,
// physics, visibility). Each case states what the board must still hold when it is timed, and
// fails instead of timing a board that emptied itself.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/bench_once.h"
#include "bench/support/crowded_level.h"
#include "engine/core/camera.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/spline/path_follower.h"
#include "engine/spline/path_spline.h"
#include "game/construction/bake.h"
#include "game/construction/snake_generator.h"
#include "game/content/level_loader.h"
#include "game/records/save_data.h"
#include "game/snakes/snake.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
// The camera fit keeps this much of the board visible across.
constexpr float kBoardWidth = 19.2f;
// Frames of sliding before a sliding frame is timed.
constexpr int kSlideInFrames = 240;

using bench::CrowdedLevel;
using bench::Snakes;

// The shipped level with the most bones, boss levels included.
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
    explicit Board(const Snakes& level) {
        engine::Log::SetEcho(false);
        game::SaveData::isFromStart = false;
        engine::SceneObject* camera = engine.CreateObject("Main Camera");
        camera->SetTag("MainCamera");
        auto* view = camera->AddComponent<engine::Camera>();
        view->orthographicSize = 0.5f * kBoardWidth / engine.screen().aspect();
        camera->transform().SetPositionAndRotation({0, 30, 0},
                                                   engine::LookRotation({0, -1, 0}, {0, 0, 1}));
        generator = game::CreateSnakeGenerator(engine, Skinning());
        for (const auto& snake : level) {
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
                snakes.push_back(snake->refAs<game::Snake>());
            }
        }
    }
    int alive() const {
        return static_cast<int>(std::count_if(snakes.begin(), snakes.end(),
                                              [](const auto& s) { return s.get() != nullptr; }));
    }
    // Where each snake's head and tail tip stand; a snake slid in a frame if either moved (at
    // the end of a retreat the head may already sit at its start while the tail tip closes
    // the last hair).
    static std::pair<double, double> Ends(const game::Snake* snake) {
        return snake ? std::pair{snake->headFollower()->clipEnd(),
                                 snake->followerList().front().get()->clipEnd()}
                     : std::pair{-1.0, -1.0};
    }
    void MarkEnds() {
        ends.resize(snakes.size());
        for (std::size_t i = 0; i < snakes.size(); ++i) {
            ends[i] = Ends(snakes[i].get());
        }
    }
    int slidSinceMark() const {
        int moved = 0;
        for (std::size_t i = 0; i < snakes.size(); ++i) {
            const game::Snake* snake = snakes[i].get();
            moved += snake && Ends(snake) != ends[i] ? 1 : 0;
        }
        return moved;
    }
    // Keeps every snake sliding back and forth on its own path: a snake that stopped (at its
    // path's start, or bumping into another) turns round, and one nearing a turning point goes
    // back, well before it would commit to leave. Turning points differ from snake to snake so
    // that they do not all stop at their path's start in the same frame. On a shipped level the
    // snakes lie close together: one that bumped into something turns from then on a little
    // short of where it bumped, so after a while most of the board slides without bumping (a
    // snake hemmed in at its path's start cannot slide at all).
    void KeepSliding() {
        if (forwardTurns.empty()) {
            for (std::size_t i = 0; i < snakes.size(); ++i) {
                const double start = snakes[i].get()->headFollower()->clipEnd();
                const double share = 0.3 + 0.6 * static_cast<double>(i % 9) / 8.0;
                forwardTurns.push_back(start + (0.95 - start) * share);
                backTurns.push_back(0.0);
            }
        }
        direction.resize(snakes.size(), -1.0f);  // so the first turn starts forward
        for (std::size_t i = 0; i < snakes.size(); ++i) {
            game::Snake* snake = snakes[i].get();
            if (!snake) {
                continue;
            }
            const double at = snake->headFollower()->clipEnd();
            // Stopped with its tail off the path's start: it bumped, ahead or behind.
            if (snake->input == 0.0f && snake->followerList().front().get()->clipEnd() > 0.0) {
                const double margin = kBumpFrames * kFrame * snake->calculatedSpeedValue() *
                                      static_cast<double>(snake->speed);
                if (direction[i] > 0.0f) {
                    forwardTurns[i] = std::min(forwardTurns[i], at - margin);
                } else {
                    backTurns[i] = std::max(backTurns[i], at + margin);
                }
            }
            const bool nearEnd = at > forwardTurns[i];
            const bool nearStart = at < backTurns[i];
            if (snake->input == 0.0f || (nearEnd && direction[i] > 0.0f) ||
                (nearStart && direction[i] < 0.0f)) {
                direction[i] = nearEnd ? -1.0f : nearStart ? 1.0f : -direction[i];
                snake->SuspendFollowers(false);
                snake->input = direction[i] * snake->calculatedSpeedValue();
            }
        }
    }

    // How far short of a bump a snake turns, in frames of travel. One is enough: a snake
    // stops as soon as its look-ahead ray meets something, so turning a frame earlier keeps
    // it clear of the same obstacle.
    static constexpr double kBumpFrames = 1.0;
    engine::Engine engine;
    game::SnakeGenerator* generator = nullptr;
    std::vector<game::SnakeProperties> records;
    std::vector<engine::Ref<game::Snake>> snakes;
    std::vector<float> direction;
    std::vector<std::pair<double, double>> ends;
    std::vector<double> forwardTurns;
    std::vector<double> backTurns;
};

struct LevelCase {
    const char* name;
    Snakes (*snakes)();
    // Boards past 60 snakes measure the scaling only; the sanitizer build's single run leaves
    // them out (the 200-snake board's warm-up alone takes ten seconds there).
    bool scalingOnly = false;
};

const LevelCase kLevels[] = {
    {"largest_shipped", [] { return LargestLevel().snakes; }},
    {"crowded_10", [] { return CrowdedLevel(10); }},
    {"crowded_30", [] { return CrowdedLevel(30); }},
    {"crowded_60", [] { return CrowdedLevel(60); }},
    {"crowded_100", [] { return CrowdedLevel(100); }, true},
    {"crowded_200", [] { return CrowdedLevel(200); }, true},
};

bool InThisRun(const LevelCase& level) {
    return !level.scalingOnly || !bench::RunningOnce();
}

void BuildLevel(benchmark::State& state, const LevelCase& level) {
    const Snakes snakes = level.snakes();
    for (auto _ : state) {
        state.PauseTiming();
        auto board = std::make_unique<Board>(snakes);
        state.ResumeTiming();
        board->Build();
        benchmark::DoNotOptimize(board->snakes.data());
        state.PauseTiming();
        if (board->alive() != static_cast<int>(snakes.size())) {
            state.SkipWithError("a snake of the level was not built");
        }
        board.reset();
        state.ResumeTiming();
    }
    state.counters["snakes"] = static_cast<double>(snakes.size());
}

// One frame of a built level. At least `slidingAtLeast` of its snakes must slide in every timed
// frame, and every snake must still be on the board when timing ends.
struct FrameCase {
    const char* level;
    bool slide;
    int slidingAtLeast;
};

// Two of the largest shipped level's 12 snakes (boss level 16, the most bones) are hemmed in at
// their path's start; of the crowded boards four in five slide, five in six of the 30.
const FrameCase kFrames[] = {
    {"largest_shipped", false, 0}, {"largest_shipped", true, 10}, {"crowded_10", false, 0},
    {"crowded_10", true, 8},       {"crowded_30", false, 0},      {"crowded_30", true, 25},
    {"crowded_60", false, 0},      {"crowded_60", true, 48},      {"crowded_100", false, 0},
    {"crowded_100", true, 80},     {"crowded_200", false, 0},     {"crowded_200", true, 160},
};

void Frame(benchmark::State& state, const LevelCase& level, const FrameCase& frame) {
    const Snakes snakes = level.snakes();
    const int count = static_cast<int>(snakes.size());
    const int slidingAtLeast = frame.slidingAtLeast;
    Board board(snakes);
    board.Build();
    for (int i = 0; i < 30; ++i) {
        board.engine.Step(kFrame);  // ready and at rest
    }
    // Long enough for the snakes of a close board to find where they bump.
    for (int i = 0; frame.slide && i < kSlideInFrames; ++i) {
        board.KeepSliding();
        board.engine.Step(kFrame);
    }
    int fewestSliding = count;
    for (auto _ : state) {
        state.PauseTiming();
        if (frame.slide) {
            board.KeepSliding();
        }
        board.MarkEnds();
        state.ResumeTiming();
        board.engine.Step(kFrame);
        state.PauseTiming();
        fewestSliding = std::min(fewestSliding, board.slidSinceMark());
        state.ResumeTiming();
    }
    if (board.alive() != count) {
        state.SkipWithError("snakes left the board while the frame was timed");
    } else if (frame.slide && fewestSliding < slidingAtLeast) {
        state.SkipWithError("too few snakes slid in some frame");
    }
    state.counters["snakes"] = count;
    state.counters["fewestSliding"] = fewestSliding;
    state.counters["requiredSliding"] = slidingAtLeast;
}

const int kRegistered = [] {
    for (const LevelCase& level : kLevels) {
        if (!InThisRun(level)) {
            continue;
        }
        benchmark::RegisterBenchmark((std::string("BM_BuildLevel/") + level.name).c_str(),
                                     [&level](benchmark::State& s) { BuildLevel(s, level); })
            ->Unit(benchmark::kMillisecond);
    }
    for (const FrameCase& frame : kFrames) {
        const LevelCase& level = *std::find_if(
            std::begin(kLevels), std::end(kLevels),
            [&frame](const LevelCase& l) { return std::string(l.name) == frame.level; });
        if (!InThisRun(level)) {
            continue;
        }
        const std::string name =
            std::string("BM_Frame/") + level.name + (frame.slide ? "/sliding" : "/resting");
        benchmark::RegisterBenchmark(name.c_str(), [&level, &frame](benchmark::State& s) {
            Frame(s, level, frame);
        })->Unit(benchmark::kMicrosecond);
    }
    return 0;
}();

}  // namespace
