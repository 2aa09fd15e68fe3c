/*
 * Sends taps at screen points into a running engine and checks which components hear OnTap. A test
 * places colliders on the board, turns a world point into a screen point through the fixture's
 * camera, and runs one frame to have the tap delivered. Listeners append their object's name to
 * one shared list, so a comparison covers both who heard the tap and in what order. The list is
 * global and has to be emptied before a test starts.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/camera.h"
#include "engine/core/input.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "tests/engine/physics/physics_test_scene.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using physics_testing::AddSphere;

// Filled in call order by the TapLog components. It outlives a single test, hence the clear in
// SetUp.
std::vector<std::string> g_taps;

class TapLog : public engine::Component {
  public:
    void OnTap() override { g_taps.push_back(name()); }
};

// The board as the game sees it: a camera high above looking straight down, +z up the screen.
class TapTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_taps.clear();
        SceneObject* cam = engine().CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform().SetPosition({0, 20, 0});
        // Looking straight down runs parallel to the usual up vector, so +z is passed as the up
        // direction instead.
        cam->transform().SetRotation(engine::LookRotation({0, -1, 0}, {0, 0, 1}));
        camera = cam->AddComponent<engine::Camera>();
    }

    // A snake: a body object with a rigid body and a log, and a bone child carrying a collider.
    SceneObject* AddSnake(const std::string& name, Vec3 boneAt) {
        SceneObject* snake = engine().CreateObject(name);
        snake->AddComponent<engine::Rigidbody>()->isKinematic = true;
        snake->AddComponent<TapLog>();
        // Only the bone has a collider; the parent hears a tap through its rigid body.
        SceneObject* bone = &AddSphere(engine(), name + "Bone", boneAt, 0.4f, snake)->object();
        bone->AddComponent<TapLog>();
        return snake;
    }

    Vec2 ScreenPointOf(Vec3 world) const { return Vec2(camera->WorldToScreenPoint(world)); }

    void Tap(Vec2 point) {
        // This only queues the tap; the frame that follows delivers it.
        engine().System<engine::Input>().QueueTap(point);
        Frames(1);
    }

    engine::Camera* camera = nullptr;
};

TEST_F(TapTest, TapOnAChildColliderReachesTheChildAndItsBody) {
    AddSnake("snake", {2, 0, 3});
    AddSnake("other", {-3, 0, -4});
    // This is about 0.14 from the bone's centre, inside its radius of 0.4.
    Tap(ScreenPointOf({2.1f, 0, 3.1f}));
    EXPECT_EQ(g_taps, (std::vector<std::string>{"snakeBone", "snake"}));
}

TEST_F(TapTest, TapOnAColliderBesideItsBodyIsHeardOnce) {
    SceneObject* post = &AddSphere(engine(), "post", {1, 0, 1}, 0.5f)->object();
    // Collider and body sit on the same object here, so the two listeners of a snake fall together
    // into one.
    post->AddComponent<engine::Rigidbody>();
    post->AddComponent<TapLog>();
    Tap(ScreenPointOf({1, 0, 1}));
    EXPECT_EQ(g_taps, (std::vector<std::string>{"post"}));
}

TEST_F(TapTest, TapOnEmptyBoardOrWithoutACameraReachesNobody) {
    AddSnake("snake", {2, 0, 3});
    Tap(ScreenPointOf({-2, 0, -3}));
    EXPECT_TRUE(g_taps.empty());
    camera->object().SetActive(false);
    Tap({270, 480});  // no main camera: nothing to look through
    EXPECT_TRUE(g_taps.empty());
}

TEST_F(TapTest, TheHighestColliderUnderTheTapTakesIt) {
    AddSnake("low", {0, 0, 0});
    AddSnake("high", {0, 0.5f, 0});
    // Both bones lie on the camera's axis. Seen from y = 20, the high one's top at 0.9 comes
    // before the low one's at 0.4.
    Tap(ScreenPointOf({0, 0, 0}));
    EXPECT_EQ(g_taps, (std::vector<std::string>{"highBone", "high"}));
}

TEST_F(TapTest, ATapOnAButtonNeverReachesTheBoardBehindIt) {
    AddSnake("snake", {0, 0, 0});
    SceneObject* canvasObject = engine().CreateObject("Canvas");
    canvasObject->AddComponent<engine::Canvas>();
    SceneObject* face = engine().CreateObject("pauseBtn", &canvasObject->transform());
    face->AddComponent<engine::RectTransform>()->SetAnchored({0.5f, 0.5f}, {300, 300});
    face->AddComponent<engine::Image>();
    int clicks = 0;
    face->AddComponent<engine::Button>()->onClick.AddPersistentListener([&clicks] { ++clicks; });
    Frames(1);
    auto& ui = engine().System<engine::UiSystem>();
    const Vec2 onSnake = ScreenPointOf({0, 0, 0});
    // Guards the aim: a point outside the button would say nothing about blocking.
    ASSERT_TRUE(ui.ScreenRect(*face)->Contains(onSnake)) << "the button covers the snake";

    Tap(onSnake);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(g_taps.empty());

    // The same point now reaches the snake, so it was the button that held the first tap back.
    face->SetActive(false);
    Tap(onSnake);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(g_taps, (std::vector<std::string>{"snakeBone", "snake"}));
}

}  // namespace
