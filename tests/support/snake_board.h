#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/audio/builtin_clips.h"
#include "engine/core/camera.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/spline/path_follower.h"
#include "engine/spline/path_spline.h"
#include "game/automation/snake_tap.h"
#include "game/construction/snake_templates.h"
#include "game/snakes/level_listener.h"
#include "game/snakes/snake.h"
#include "game/snakes/snake_head.h"
#include "game/snakes/snake_manager_sfx.h"
#include "game/snakes/snake_rules.h"
#include "tests/support/engine_fixture.h"

namespace testing_support {

// Stands in for the level manager: lends the sound bank and counts what the snakes and traps
// report, with input open unless a test shuts it.
class RecordingLevel final : public game::LevelListener {
  public:
    explicit RecordingLevel(engine::Engine& engine) {
        sfx.snakeCollide = engine::BuiltinClips::Get("bump");
        sfx.sfxGroup = &engine.System<engine::AudioSystem>().mixer().sfx();
    }

    bool InputStopped() const override { return stopInput; }
    bool LevelWon() const override { return won; }
    const game::SnakeManagerSFX& Sounds() const override { return sfx; }
    void PlaySound(engine::AudioClipRef) override {}
    void SnakeTapped() override { ++taps; }
    void ShowCoin(engine::Transform&) override { ++coins; }
    void MoveUsed() override { ++movesUsed; }
    void Trapped() override { ++trapped; }
    void SnakeBuilt(game::Snake&) override { ++built; }

    game::SnakeManagerSFX sfx;
    bool stopInput = false;
    bool won = false;
    int taps = 0;
    int coins = 0;
    int movesUsed = 0;
    int trapped = 0;
    int built = 0;
};

// A board of real snakes, put together the way the generator hands them over (bones from the
// bone template as direct children, from the one next to the head to the tail tip, then the head
// from the head template), under the game's straight-down main camera. No level manager: what
// needs one is shown through the gameplay scene in the scenario files; ListenToLevel puts a
// recording stand-in in its place.
class SnakeBoard : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        AddCamera();
    }
    void TearDown() override {
        EngineTest::TearDown();
        level_.reset();
    }

    // The game's camera, looking straight down on the board.
    void AddCamera() {
        engine::SceneObject* eye = engine().CreateObject("Main Camera");
        eye->SetTag("MainCamera");
        eye->transform().SetPosition({0.0f, 30.0f, 0.0f});
        eye->transform().SetRotation(engine::LookRotation(-engine::kUp, engine::kForward));
        eye->AddComponent<engine::Camera>()->orthographicSize = 17.0f;
    }
    // Snakes made after this report to the returned stand-in. Call again after replacing the
    // engine: the stand-in routes sounds into the engine's mixer.
    RecordingLevel& ListenToLevel() {
        level_ = std::make_shared<RecordingLevel>(engine());
        game::LevelListener::Instance =
            engine::Ref<game::LevelListener>(std::weak_ptr<game::LevelListener>(level_));
        return *level_;
    }

    // Board points (x, z), one control point each.
    engine::PathSpline* MakePath(std::vector<engine::Vec2> points,
                                 engine::SplineType type = engine::SplineType::CatmullRom) {
        auto* path = engine().CreateObject("path")->AddComponent<engine::PathSpline>();
        path->SetType(type);
        std::vector<engine::SplinePoint> list;
        for (engine::Vec2 p : points) {
            list.push_back(engine::SplinePoint::At({p.x, 0.0f, p.y}));
        }
        path->SetPoints(std::move(list));
        return path;
    }
    // A straight path from `from`, one unit a point along `step`, `count` points.
    engine::PathSpline* Straight(engine::Vec2 from, engine::Vec2 step, int count,
                                 engine::SplineType type = engine::SplineType::CatmullRom) {
        std::vector<engine::Vec2> points;
        for (int i = 0; i < count; ++i) {
            points.push_back(from + step * static_cast<float>(i));
        }
        return MakePath(points, type);
    }

    game::Snake* MakeSnake(engine::PathSpline* path, int length, int priority = 0,
                           bool canTangle = true, int minIndexForExit = 0) {
        engine::SceneObject* body = engine().CreateObject("Snake " + std::to_string(made_++));
        auto* snake = body->AddComponent<game::Snake>();
        const engine::ObjectTemplate bone = game::MakeBoneTemplate();
        for (int i = 0; i < 5 + length; ++i) {
            engine::SceneObject* b = engine().Instantiate(
                bone, engine::Vec3{0.0f}, engine::IdentityQuat(), &body->transform());
            snake->bones.push_back(b->ref());
        }
        engine::SceneObject* head =
            engine().Instantiate(game::MakeHeadTemplate(), engine::Vec3{0.0f},
                                 engine::IdentityQuat(), &body->transform());
        snake->path = path->refAs<engine::PathSpline>();
        snake->length = length;
        snake->priority = priority;
        snake->canTangled = canTangle;
        snake->minIndexForExitPath = minIndexForExit;
        snake->Init(head->GetComponent<engine::PathFollower>());
        return snake;
    }
    // What rays, traps and other snakes see of a snake: one bone collider under a rigid body
    // that carries a Snake, placed at `at`; no path, so it moves only when a test moves it.
    game::Snake* MakeStandIn(engine::Vec3 at, bool leaving = false) {
        engine::SceneObject* body = engine().CreateObject("stand-in");
        auto* snake = body->AddComponent<game::Snake>();
        snake->isExit = leaving;
        body->AddComponent<engine::Rigidbody>()->isKinematic = true;
        engine::SceneObject* bone = engine().CreateObject("stand-in bone", &body->transform());
        auto* collider = bone->AddComponent<engine::SphereCollider>();
        collider->isTrigger = true;
        collider->radius = 0.4f;
        body->transform().SetPosition(at);
        return snake;
    }
    // A wall as the level builds it.
    engine::SceneObject* MakeWall(engine::Vec2 centre, engine::Vec2 size) {
        engine::SceneObject* wall = engine().CreateObject("wall");
        wall->SetTag(game::kWallTag);
        wall->transform().SetPosition({centre.x, 0.0f, centre.y});
        wall->AddComponent<engine::BoxCollider>()->size = {size.x, 1.0f, size.y};
        return wall;
    }

    // Colliders on, tangles recorded, followers at rest.
    void Settle() { RunFor(0.4); }
    // A finger on the snake, through the input path; the tap lands in the next frame.
    void Tap(const game::Snake& snake) {
        ASSERT_TRUE(game::QueueTapOn(engine(), snake)) << snake.object().name();
        Frames(1);
    }
    // How often the snake's head showed its bump reaction.
    static int Bumps(const game::Snake& snake) {
        return snake.headFollower()
            ->GetComponent<game::SnakeHead>()
            ->headAnimator()
            ->timesTriggered("Collide");
    }
    static engine::Vec3 HeadAt(const game::Snake& snake) {
        return snake.headFollower()->transform().position();
    }

  private:
    int made_ = 0;
    std::shared_ptr<RecordingLevel> level_;
};

}  // namespace testing_support
