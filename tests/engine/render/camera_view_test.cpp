#include <gtest/gtest.h>

#include "engine/core/camera.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::Vec3;

// A camera looking straight down with +z up the screen, as the game's is: the board must read
// as authored, +x to the right, not mirrored.
class CameraViewTest : public testing_support::EngineTest,
                       public ::testing::WithParamInterface<bool> {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto* o = engine().CreateObject("Main Camera");
        o->transform().SetPosition(Vec3{0.0f, 20.0f, 0.0f});
        o->transform().SetRotation(engine::LookRotation(-engine::kUp, engine::kForward));
        camera_ = o->AddComponent<engine::Camera>();
        camera_->orthographic = GetParam();
    }
    engine::Camera* camera_ = nullptr;
};

TEST_P(CameraViewTest, PlusXIsRightAndPlusZIsUpTheScreen) {
    const Vec3 centre = camera_->WorldToScreenPoint(Vec3{0.0f});
    const Vec3 right = camera_->WorldToScreenPoint(Vec3{1.0f, 0.0f, 0.0f});
    const Vec3 up = camera_->WorldToScreenPoint(Vec3{0.0f, 0.0f, 1.0f});
    EXPECT_NEAR(centre.x, engine().screen().width * 0.5f, 1e-3f);
    EXPECT_GT(right.x, centre.x);
    EXPECT_NEAR(right.y, centre.y, 1e-3f);
    EXPECT_LT(up.y, centre.y);  // screen y grows downward
    EXPECT_NEAR(centre.z, 20.0f, 1e-3f);
}

TEST_P(CameraViewTest, NearerPointsGetSmallerDepth) {
    const engine::Mat4 vp = camera_->viewProjection();
    const engine::Vec4 low = vp * engine::Vec4(0.0f, 0.0f, 0.0f, 1.0f);
    const engine::Vec4 high = vp * engine::Vec4(0.0f, 1.0f, 0.0f, 1.0f);
    EXPECT_LT(high.z / high.w, low.z / low.w);
    EXPECT_GT(low.z / low.w, -1.0f);
    EXPECT_LT(low.z / low.w, 1.0f);
}

TEST_P(CameraViewTest, RayThroughAScreenPointHitsThatWorldPoint) {
    const Vec3 target{3.0f, 0.0f, -5.0f};
    const Vec3 screen = camera_->WorldToScreenPoint(target);
    const engine::Ray ray = camera_->ScreenPointToRay({screen.x, screen.y});
    const float t = -ray.origin.y / ray.direction.y;
    const Vec3 hit = ray.origin + ray.direction * t;
    EXPECT_NEAR(hit.x, target.x, 1e-3f);
    EXPECT_NEAR(hit.z, target.z, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Projections, CameraViewTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& p) {
                             return p.param ? "Orthographic" : "Perspective";
                         });

}  // namespace
