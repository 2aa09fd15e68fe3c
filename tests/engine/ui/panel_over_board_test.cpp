/*
 * Checks that a panel keeps a tap from a physics collider under the same screen point. A queued
 * tap is handled during the next frame; it ends at an interface panel or goes on to the collider,
 * whose component counts it. The test taps the same point while panels are shown and hidden, so
 * the count tells which taps got through.
 */
#include <gtest/gtest.h>

#include "engine/core/camera.h"
#include "engine/core/input.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/ui/image.h"
#include "engine/ui/tap_blocker.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using engine::Vec2;

class TapCounter : public engine::Component {
  public:
    void OnTap() override { ++taps; }
    int taps = 0;
};

// A collider on the board under a top-down camera, and the real physics tap picking behind the
// interface.
class PanelOverBoardTest : public ui_testing::UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        SetScreen(540, 960);
        auto* cam = engine().CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform().SetPosition({0, 20, 0});
        // Looking along -y runs parallel to the usual up vector, so +z is given as the screen's
        // up.
        cam->transform().SetRotation(engine::LookRotation({0, -1, 0}, {0, 0, 1}));
        camera = cam->AddComponent<engine::Camera>();
        engine().System<engine::PhysicsWorld>();

        auto* snake = engine().CreateObject("snake");
        snake->AddComponent<engine::Rigidbody>()->isKinematic = true;
        auto* collider = snake->AddComponent<engine::SphereCollider>();
        collider->radius = 0.45f;
        collider->isTrigger = true;
        counter = snake->AddComponent<TapCounter>();
    }

    void Tap(Vec2 point) {
        engine().System<engine::Input>().QueueTap(point);
        Frames(1);
    }
    Vec2 OnSnake() const { return Vec2(camera->WorldToScreenPoint({0, 0, 0})); }

    engine::Camera* camera = nullptr;
    TapCounter* counter = nullptr;
};

TEST_F(PanelOverBoardTest, BlockingPanelKeepsTapsOffTheColliderBehindIt) {
    Frames(1);
    // This first tap proves that the point hits the snake; without it the unchanged count later
    // would mean nothing.
    Tap(OnSnake());
    ASSERT_EQ(counter->taps, 1) << "without a panel the board takes the tap";

    auto* panel = engine().CreateObject("pausePanel", &canvasObject->transform());
    panel->AddComponent<engine::RectTransform>()->SetStretch();
    panel->AddComponent<engine::TapBlocker>();
    auto* dim = engine().CreateObject("loadingPanel", &canvasObject->transform());
    dim->AddComponent<engine::RectTransform>()->SetStretch();
    dim->AddComponent<engine::Image>()->color = {0, 0, 0, 0.5f};
    Frames(1);
    Tap(OnSnake());
    // Now only the half-transparent image is left, so the next tap shows that an image blocks
    // without a TapBlocker.
    panel->SetActive(false);
    Tap(OnSnake());
    EXPECT_EQ(counter->taps, 1);

    dim->SetActive(false);
    Tap(OnSnake());
    EXPECT_EQ(counter->taps, 2);
}

}  // namespace
