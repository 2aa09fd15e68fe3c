// A board's worth of bones riding one path: what a sliding snake costs per frame.
#include <cmath>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/spline/path_follower.h"
#include "engine/spline/path_spline.h"

namespace {

constexpr int kPathPoints = 60;
constexpr int kFollowers = 40;
constexpr double kFrame = 1.0 / 60.0;

engine::PathSpline* WavyPath(engine::Engine& e) {
    auto* path = e.CreateObject("path")->AddComponent<engine::PathSpline>();
    std::vector<engine::SplinePoint> points;
    for (int i = 0; i < kPathPoints; ++i) {
        const float z = static_cast<float>(i) * 0.8f;
        points.push_back(engine::SplinePoint::At({2.0f * std::sin(z * 0.7f), 0.0f, z}));
    }
    path->SetPoints(points);
    return path;
}

// Slides every window forward each frame and wraps at the end, as a sliding snake does.
class Slider : public engine::Component {
  public:
    std::vector<engine::PathFollower*> followers;
    double step = 0.001;
    void Update() override {
        for (engine::PathFollower* f : followers) {
            const double width = f->clipEnd() - f->clipStart();
            double end = f->clipEnd() + step;
            if (end > 1.0) {
                end = width;
            }
            f->SetClipRange(end - width, end);
        }
    }
};

void BM_FortyFollowersSliding(benchmark::State& state) {
    engine::Engine e;
    engine::PathSpline* path = WavyPath(e);
    auto* slider = e.CreateObject("snake")->AddComponent<Slider>();
    for (int i = 0; i < kFollowers; ++i) {
        auto* f = e.CreateObject("bone")->AddComponent<engine::PathFollower>();
        f->SetSpline(path);
        f->SetStartPosition(1.0);
        f->SetClipRange(0.0, 0.01 * i);
        slider->followers.push_back(f);
    }
    e.Step(kFrame);
    for (auto _ : state) {
        e.Step(kFrame);
    }
    state.SetItemsProcessed(state.iterations() * kFollowers);
}
BENCHMARK(BM_FortyFollowersSliding);

// The same board at rest: followers whose window and path did not change.
void BM_FortyFollowersResting(benchmark::State& state) {
    engine::Engine e;
    engine::PathSpline* path = WavyPath(e);
    for (int i = 0; i < kFollowers; ++i) {
        auto* f = e.CreateObject("bone")->AddComponent<engine::PathFollower>();
        f->SetSpline(path);
        f->SetStartPosition(1.0);
        f->SetClipRange(0.0, 0.01 * i);
    }
    e.Step(kFrame);
    for (auto _ : state) {
        e.Step(kFrame);
    }
    state.SetItemsProcessed(state.iterations() * kFollowers);
}
BENCHMARK(BM_FortyFollowersResting);

// A shaking path: every frame a point moves, so the distance table is rebuilt.
void BM_SixtyPointPathRebuild(benchmark::State& state) {
    engine::Engine e;
    engine::PathSpline* path = WavyPath(e);
    float wobble = 0.0f;
    for (auto _ : state) {
        wobble = -wobble + 0.25f;
        path->SetPointPosition(2, {wobble, 0.0f, 1.6f}, engine::Space::Local);
        benchmark::DoNotOptimize(path->CalculateLength());
    }
}
BENCHMARK(BM_SixtyPointPathRebuild);

}  // namespace
