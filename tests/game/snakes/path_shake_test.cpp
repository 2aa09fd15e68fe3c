/*
 * Drives the path wobble by hand on a small bent path and checks it frame by frame.
 * AnimatePathPoint gives one tween per control point, sized by ShakeSwing, and those tweens write
 * the path's local points as frames run. CapturePathPoints must come before the tweens start,
 * since RestorePathPoints can only put back what was cached then.
 */
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "engine/spline/path_spline.h"
#include "engine/tween/tween.h"
#include "game/snakes/path_shake.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::Vec3;

class PathShakeTest : public testing_support::EngineTest {
  protected:
    // The x values grow as 0.3 * i * i (0, 0.3, 1.2, 2.7, ...), so the path really bends and no
    // two points share a position.
    engine::PathSpline* BentPath() {
        auto* path = engine().CreateObject("path")->AddComponent<engine::PathSpline>();
        std::vector<engine::SplinePoint> points;
        for (int i = 0; i < 6; ++i) {
            points.push_back(engine::SplinePoint::At(Vec3{0.3f * float(i * i), 0.0f, float(i)}));
        }
        path->SetPoints(std::move(points), engine::Space::Local);
        return path;
    }
    // Every point from 2 on, each with its swing, as a shake starts them.
    std::vector<engine::Tween> ShakeAll(engine::PathSpline& path, int* completed) {
        std::vector<engine::Tween> tweens;
        for (int p = 2; p < path.pointCount(); ++p) {
            tweens.push_back(
                game::AnimatePathPoint(path, p, game::ShakeSwing(p)).OnComplete([completed] {
                    ++*completed;
                }));
        }
        return tweens;
    }
};

TEST_F(PathShakeTest, SwingsHalveWithAlternatingSignFromPointTwo) {
    const std::vector<float> expected{0.0f, 0.0f, -0.5f, 0.25f, -0.125f, 0.0625f};
    for (int p = 0; p < int(expected.size()); ++p) {
        EXPECT_FLOAT_EQ(game::ShakeSwing(p), expected[std::size_t(p)]) << p;
    }
}

TEST_F(PathShakeTest, PointsTurnAtTheirSwingAndFirstTwoNeverMove) {
    engine::PathSpline* path = BentPath();
    const std::vector<engine::SplinePoint> rest = path->GetPoints(engine::Space::Local);
    int completed = 0;
    // The returned tweens are dropped at once, yet they run on: the count checked at the end still
    // reaches 4.
    ShakeAll(*path, &completed);
    float maxOffsetOfPoint2 = 0.0f;
    for (int frame = 0; frame < 60; ++frame) {
        Frames(1);
        for (int p = 0; p < 2; ++p) {
            EXPECT_EQ(path->GetPoint(p, engine::Space::Local), rest[std::size_t(p)]);
        }
        const Vec3 offset = path->GetPoint(2, engine::Space::Local).position - rest[2].position;
        EXPECT_FLOAT_EQ(offset.x, offset.z);
        EXPECT_FLOAT_EQ(offset.y, 0.0f);
        // Point 2 swings to the negative side first, so its farthest offset is the minimum,
        // expected at -0.5.
        maxOffsetOfPoint2 = std::min(maxOffsetOfPoint2, offset.x);
        if (frame == 29) {  // 0.5 s in: the turning point
            for (int p = 2; p < path->pointCount(); ++p) {
                const Vec3 moved = path->GetPoint(p, engine::Space::Local).position;
                EXPECT_NEAR(moved.x - rest[std::size_t(p)].position.x, game::ShakeSwing(p), 1e-5f);
                EXPECT_NEAR(moved.z - rest[std::size_t(p)].position.z, game::ShakeSwing(p), 1e-5f);
            }
        }
    }
    EXPECT_NEAR(maxOffsetOfPoint2, -0.5f, 1e-5f);
    EXPECT_EQ(completed, path->pointCount() - 2);
}

TEST_F(PathShakeTest, RestoreReturnsEveryCapturedPointExactly) {
    engine::PathSpline* path = BentPath();
    std::vector<Vec3> cache;
    game::CapturePathPoints(*path, cache);
    ASSERT_EQ(cache.size(), 6u);
    int completed = 0;
    ShakeAll(*path, &completed);
    // Twenty frames are a third of a second, short of the turn at half a second, so the tweens are
    // still live. No frame runs after the restore, which leaves them no chance to write again
    // before the checks.
    Frames(20);  // stopped half-way out: far from home
    EXPECT_NE(path->GetPoint(2, engine::Space::Local).position, cache[2]);
    // A point added since the capture is left as it is.
    path->AppendPoint(engine::SplinePoint::At(Vec3{9.0f, 0.0f, 9.0f}));
    game::RestorePathPoints(*path, cache);
    for (int p = 0; p < 6; ++p) {
        EXPECT_EQ(path->GetPoint(p, engine::Space::Local).position, cache[std::size_t(p)]) << p;
    }
    EXPECT_EQ(path->GetPoint(6, engine::Space::Local).position, (Vec3{9.0f, 0.0f, 9.0f}));
}

}  // namespace
