#include <algorithm>
#include <cmath>
#include <random>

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

// Visibility asks this of every renderer each frame, so it is worked out from the box's centre
// and extents; held here against the plain test of all eight corners on seeded random boxes
// in, across and beyond the edges of the view.
TEST_P(CameraViewTest, SeesBoundsAgreesWithTestingEveryCorner) {
    const engine::Mat4 vp = camera_->viewProjection();
    // How far inside the plane of `axis` the farthest corner lies (negative: all beyond it).
    const auto farthestInside = [&vp](const engine::Bounds& b, int axis, float sign) {
        float best = -1e30f;
        for (int i = 0; i < 8; ++i) {
            const Vec3 p = b.center + b.extents * Vec3{i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f,
                                                       i & 4 ? 1.0f : -1.0f};
            const engine::Vec4 c = vp * engine::Vec4(p, 1.0f);
            best = std::max(best, c.w + sign * c[axis]);
        }
        return best;
    };
    std::mt19937 random(17);
    std::uniform_real_distribution<float> place(-40.0f, 40.0f);
    std::uniform_real_distribution<float> size(0.0f, 6.0f);
    int seen = 0;
    int unseen = 0;
    for (int n = 0; n < 2000; ++n) {
        const engine::Bounds box{{place(random), place(random) * 0.5f, place(random)},
                                 {size(random), size(random), size(random)}};
        bool expected = true;
        bool nearTie = false;
        for (int axis = 0; axis < 3; ++axis) {
            for (const float sign : {-1.0f, 1.0f}) {
                const float inside = farthestInside(box, axis, sign);
                expected = expected && inside >= 0.0f;
                nearTie = nearTie || std::abs(inside) < 1e-3f;
            }
        }
        if (nearTie) {
            continue;
        }
        ASSERT_EQ(engine::Camera::SeesBounds(vp, box), expected) << "box " << n;
        ASSERT_EQ(camera_->SeesBounds(box), expected) << "box " << n;
        (expected ? seen : unseen) += 1;
    }
    EXPECT_GT(seen, 100) << "the boxes must fall on both sides";
    EXPECT_GT(unseen, 100);
}

INSTANTIATE_TEST_SUITE_P(Projections, CameraViewTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& p) {
                             return p.param ? "Orthographic" : "Perspective";
                         });

}  // namespace
