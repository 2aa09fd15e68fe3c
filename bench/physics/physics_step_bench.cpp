// One physics step of a crowded board: 1,000 trigger spheres on 50 kinematic bodies, every one
// of them moving, followed by 100 ray casts. Target: under 1 ms per step on one core.
#include <cmath>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace {

using engine::Vec3;

constexpr int kClusters = 50;
constexpr int kSpheresPerCluster = 20;
constexpr int kRays = 100;

// Counts contact callbacks the way a snake's tangle bookkeeping would hear them.
class ContactCounter : public engine::Component {
  public:
    void OnTriggerEnter(engine::Collider&) override { ++events; }
    void OnTriggerExit(engine::Collider&) override { ++events; }
    long events = 0;
};

// Fifty snake-like clusters, each a chain of bones 0.8 apart folded into a serpentine of
// five rows of four, on a 5 x 10 grid of cells tight enough that neighbours' edges cross while
// they circle, a few touching pairs per crossing as where snakes lie over each other.
class CrowdedBoard {
  public:
    CrowdedBoard() {
        for (int c = 0; c < kClusters; ++c) {
            engine::SceneObject* body = engine_.CreateObject("snake");
            body->AddComponent<engine::Rigidbody>()->isKinematic = true;
            counters_.push_back(body->AddComponent<ContactCounter>());
            const Vec3 home{-6.8f + 3.4f * static_cast<float>(c % 5), 0.0f,
                            -18.9f + 4.2f * static_cast<float>(c / 5)};
            body->transform().SetPosition(home);
            homes_.push_back(home);
            bodies_.push_back(&body->transform());
            for (int b = 0; b < kSpheresPerCluster; ++b) {
                engine::SceneObject* bone = engine_.CreateObject("bone", &body->transform());
                const int row = b / 4;
                const int column = row % 2 ? 3 - b % 4 : b % 4;
                bone->transform().SetLocalPosition({0.8f * static_cast<float>(column) - 1.2f, 0.0f,
                                                    0.8f * static_cast<float>(row) - 1.6f});
                auto* sphere = bone->AddComponent<engine::SphereCollider>();
                sphere->radius = 0.4f;
                sphere->isTrigger = true;
            }
        }
        engine_.Step(engine::Time::kFixedStep);
    }

    // Every body slides a little, so every sphere under it moves.
    void MoveAll() {
        ++tick_;
        for (std::size_t i = 0; i < bodies_.size(); ++i) {
            const float phase = 0.05f * static_cast<float>(tick_) + static_cast<float>(i);
            bodies_[i]->SetPosition(homes_[i] +
                                    0.6f * Vec3{std::sin(phase), 0.0f, std::cos(phase)});
        }
    }

    void Step() { engine_.Step(engine::Time::kFixedStep); }

    // Rays across the board like clear-path tests: at bone height, 8 units long.
    int CastRays() {
        int hits = 0;
        engine::RaycastHit hit;
        for (int r = 0; r < kRays; ++r) {
            const float x = -8.0f + 0.16f * static_cast<float>(r);
            const Vec3 origin{x, 0.0f, -20.0f + 0.4f * static_cast<float>(r)};
            const Vec3 direction{r % 2 ? 1.0f : 0.0f, 0.0f, r % 2 ? 0.0f : 1.0f};
            hits += engine::Physics::Raycast(origin, direction, hit, 8.0f) ? 1 : 0;
        }
        return hits;
    }

    int touching() const { return engine_.FindSystem<engine::PhysicsWorld>()->touchingPairCount(); }

  private:
    engine::Engine engine_;
    std::vector<engine::Transform*> bodies_;
    std::vector<Vec3> homes_;
    std::vector<ContactCounter*> counters_;
    long tick_ = 0;
};

void BM_StepWithThousandMovingSpheresAndHundredRays(benchmark::State& state) {
    CrowdedBoard board;
    int hits = 0;
    for (auto _ : state) {
        board.MoveAll();
        board.Step();
        hits = board.CastRays();
        benchmark::DoNotOptimize(hits);
    }
    state.counters["touchingPairs"] = board.touching();
    state.counters["rayHits"] = hits;
}
BENCHMARK(BM_StepWithThousandMovingSpheresAndHundredRays)->Unit(benchmark::kMicrosecond);

// The same step without the rays, to see where the time goes.
void BM_StepOnly(benchmark::State& state) {
    CrowdedBoard board;
    for (auto _ : state) {
        board.MoveAll();
        board.Step();
    }
    state.counters["touchingPairs"] = board.touching();
}
BENCHMARK(BM_StepOnly)->Unit(benchmark::kMicrosecond);

void BM_HundredRaysOnAStillBoard(benchmark::State& state) {
    CrowdedBoard board;
    for (auto _ : state) {
        benchmark::DoNotOptimize(board.CastRays());
    }
}
BENCHMARK(BM_HundredRaysOnAStillBoard)->Unit(benchmark::kMicrosecond);

}  // namespace
