// One physics step and frame of the steered snake turning in circles: the steering push and the
// body's integration, the trail record, every tail part walking the trail, and the contacts of
// the head with its tail. Measured with the demo's 8 parts on its tightest turn, and with a long
// tail of 100 on a circle wide enough (90 units round) that the tail never laps its own trail.
#include <memory>

#include <benchmark/benchmark.h>

#include "bench/bench_once.h"
#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "game/prototypes/player_controller.h"
#include "game/prototypes/tail_part.h"

namespace {

using engine::Vec3;

class Steer : public engine::Component {
  public:
    void FixedUpdate() override { GetComponent<game::PlayerController>()->Movement(); }
};

engine::SphereCollider* AddTrigger(engine::SceneObject& o, float radius) {
    auto* sphere = o.AddComponent<engine::SphereCollider>();
    sphere->radius = radius;
    sphere->isTrigger = true;
    return sphere;
}

void SteeredSnakeStep(benchmark::State& state) {
    const int parts = static_cast<int>(state.range(0));
    const auto turningSpeed = static_cast<float>(state.range(1));
    auto engine = std::make_unique<engine::Engine>();
    engine::SceneObject* head = engine->CreateObject("head");
    head->AddComponent<engine::Rigidbody>()->isKinematic = true;
    AddTrigger(*head, 0.3f);
    auto* player = head->AddComponent<game::PlayerController>();
    player->speed = 250.0f;
    player->turningSpeed = turningSpeed;
    head->AddComponent<Steer>();
    engine::SceneObject* leader = head;
    for (int i = 0; i < parts; ++i) {
        engine::SceneObject* part = engine->CreateObject("part");
        part->transform().SetPosition({0.0f, 0.0f, -0.8f * static_cast<float>(i + 1)});
        auto* tail = part->AddComponent<game::TailPart>();
        tail->parent = leader->ref();
        tail->margin = 0.8f;
        engine::SceneObject* hit = engine->CreateObject("hit", &part->transform());
        hit->SetTag("Player");
        AddTrigger(*hit, 0.25f);
        player->tail.push_back(tail->refAs<game::TailPart>());
        leader = part;
    }
    engine->System<engine::Input>().SetKeyDown(engine::Key::D, true);
    // Past the start-up, with the trail grown to the tail's length (80 units take 16 s).
    for (int i = 0, warmUp = bench::Iterations(1000); i < warmUp; ++i) {
        engine->Step(engine::Time::kFixedStep);
    }
    for (auto _ : state) {
        engine->Step(engine::Time::kFixedStep);
    }
    state.counters["trail"] = static_cast<double>(player->path.size());
}
BENCHMARK(SteeredSnakeStep)->Args({8, 220})->Args({100, 20})->Unit(benchmark::kMicrosecond);

}  // namespace
