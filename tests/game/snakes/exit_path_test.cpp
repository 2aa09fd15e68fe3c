/*
 * Checks how CreateExitLine rewrites a path so that a snake can leave the board from wherever its
 * head is. Each test builds a straight path, picks a head position by percent, makes the call and
 * then reads the changed points back from the same path. Points up to the anchor index stay, later
 * ones are moved and new ones are appended, 3 units apart along the way out. The remaining cases
 * vary spline type, snake length, lowest exit index, a head at the very end and a moved path.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/spline/path_spline.h"
#include "game/snakes/exit_path.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::SplineType;
using engine::Vec3;

class ExitPathTest : public testing_support::EngineTest {
  protected:
    // A straight authored path up the board: points 0..10 one unit apart along +z.
    engine::PathSpline* StraightPath(SplineType type, Vec3 origin = Vec3{0.0f}) {
        engine::SceneObject* o = engine().CreateObject("path");
        auto* path = o->AddComponent<engine::PathSpline>();
        path->SetType(type);
        std::vector<engine::SplinePoint> points;
        for (int i = 0; i <= 10; ++i) {
            points.push_back(engine::SplinePoint::At(origin + Vec3{0.0f, 0.0f, float(i)}));
        }
        path->SetPoints(std::move(points));
        return path;
    }
    engine::Transform& Owner() { return engine().CreateObject("snake")->transform(); }

    static void ExpectNear(Vec3 actual, Vec3 expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-4f);
        EXPECT_NEAR(actual.y, expected.y, 1e-4f);
        EXPECT_NEAR(actual.z, expected.z, 1e-4f);
    }
};

struct SwingCase {
    SplineType type;
    // Sideways offset from the line's axis, in units, taken right and left in turn from the second
    // point after the anchor.
    float swing;
};

// Adds only the parameter interface, because the fixture already derives from testing::Test and
// TestWithParam would bring in a second copy of that base.
class ExitLineShape : public ExitPathTest, public ::testing::WithParamInterface<SwingCase> {};

TEST_P(ExitLineShape, RunsStraightOnFromTheHeadSwingingRightFirst) {
    const SwingCase c = GetParam();
    engine::PathSpline* path = StraightPath(c.type);
    // Copied beforehand, since the call changes the path in place.
    const std::vector<engine::SplinePoint> before = path->GetPoints();
    // The small addition puts the head a little beyond point 3, which makes 3 the last point
    // behind it and so the anchor.
    const double headPercent = path->PointIndexToPercent(3) + 0.02;
    const Vec3 head = path->EvaluatePosition(headPercent);

    engine::Transform& owner = Owner();
    const game::ExitLine line =
        game::CreateExitLine(engine(), *path, headPercent, head, 0, 9, owner);

    EXPECT_EQ(line.anchorIndex, 3);
    // Integer division: 9 / 2 + 20 = 24, so the 11 authored points grow to 35.
    EXPECT_EQ(line.addedPoints, 9 / 2 + 20);
    ASSERT_EQ(path->pointCount(), 11 + 24);
    for (int i = 0; i <= 3; ++i) {
        EXPECT_EQ(path->GetPoint(i), before[std::size_t(i)]) << i;
    }
    // The first point past the anchor lies straight ahead without any swing, so the snake starts
    // out along its own heading.
    ExpectNear(path->GetPoint(4).position, head + Vec3{0.0f, 0.0f, 3.0f});
    float side = 1.0f;
    // Here a counts points past the anchor, and distances run from the head: a = 2 lies 6 units on
    // and to the right, a = 3 lies 9 units on and to the left.
    for (int a = 2; 3 + a < path->pointCount(); ++a) {
        SCOPED_TRACE(a);
        ExpectNear(path->GetPoint(3 + a).position, head + Vec3{side * c.swing, 0.0f, 3.0f * a});
        side = -side;
    }
    ASSERT_TRUE(line.anchor);
    // The anchor hangs under the owner's transform yet stands at the head's world position.
    EXPECT_EQ(line.anchor->transform().parent(), &owner);
    ExpectNear(line.anchor->transform().position(), head);
    // Every point after the anchor moved, so the line is at least 60 units long past it.
    EXPECT_GE(path->CalculateLength() - path->PointDistance(3), 60.0);
}

// Paths of the other kinds have no swing of their own: their exit line runs straight on.
INSTANTIATE_TEST_SUITE_P(Swings, ExitLineShape,
                         ::testing::Values(SwingCase{SplineType::CatmullRom, 0.8f},
                                           SwingCase{SplineType::BSpline, 2.0f},
                                           SwingCase{SplineType::Linear, 0.0f},
                                           SwingCase{SplineType::Bezier, 0.0f}));

TEST_F(ExitPathTest, ABezierExitLineTakesItsHandlesAlong) {
    engine::PathSpline* path = StraightPath(SplineType::Bezier);
    const double headPercent = path->PointIndexToPercent(4);
    game::CreateExitLine(engine(), *path, headPercent, path->EvaluatePosition(headPercent), 0, 0,
                         Owner());
    for (int i = 5; i < path->pointCount(); ++i) {
        const engine::SplinePoint p = path->GetPoint(i);
        // Both handles must sit on the point itself; handles left at the old place would pull the
        // curve back there.
        EXPECT_EQ(p.tangent, p.position) << i;
        EXPECT_EQ(p.tangent2, p.position) << i;
    }
}

TEST_F(ExitPathTest, AddsHalfTheLengthPlusTwentyPoints) {
    struct Case {
        int length;
        int added;
    };
    // Odd lengths round down: 1 adds 20 like 0 does, and 9 adds 24.
    for (const Case c : {Case{0, 20}, Case{9, 24}, Case{1, 20}, Case{12, 26}}) {
        SCOPED_TRACE(c.length);
        // Each case needs a fresh path, as the call before has already lengthened the last one.
        engine::PathSpline* path = StraightPath(SplineType::CatmullRom);
        const game::ExitLine line = game::CreateExitLine(
            engine(), *path, 0.2, path->EvaluatePosition(0.2), 0, c.length, Owner());
        EXPECT_EQ(line.addedPoints, c.added);
        EXPECT_EQ(path->pointCount(), 11 + c.added);
    }
}

TEST_F(ExitPathTest, AHeadShortOfTheLowestExitIndexFollowsThePathUpToIt) {
    engine::PathSpline* path = StraightPath(SplineType::CatmullRom);
    const std::vector<engine::SplinePoint> before = path->GetPoints();
    const double headPercent = path->PointIndexToPercent(2) + 0.01;
    const game::ExitLine line = game::CreateExitLine(
        engine(), *path, headPercent, path->EvaluatePosition(headPercent), 6, 4, Owner());
    // The head is just past point 2, but the lowest exit index of 6 wins, so points 0 to 6 are
    // kept.
    EXPECT_EQ(line.anchorIndex, 6);
    for (int i = 0; i <= 6; ++i) {
        EXPECT_EQ(path->GetPoint(i), before[std::size_t(i)]) << i;
    }
    // The line is measured from point 6 at z = 6 and not from the head near z = 2, hence 6 + 3 = 9
    // and then 6 + 6 = 12.
    ExpectNear(path->GetPoint(7).position, Vec3{0.0f, 0.0f, 9.0f});
    ExpectNear(path->GetPoint(8).position, Vec3{0.8f, 0.0f, 12.0f});
}

TEST_F(ExitPathTest, AHeadAtTheVeryEndAimsAlongThePathNotAtTheOrigin) {
    // The path runs away from the origin, so aiming at the all-zero point would turn the line
    // back across the board.
    engine::PathSpline* path = StraightPath(SplineType::CatmullRom, Vec3{2.0f, 0.0f, 5.0f});
    const Vec3 end = path->EvaluatePosition(1.0);
    const game::ExitLine line = game::CreateExitLine(engine(), *path, 1.0, end, 0, 0, Owner());
    // The head is on the last authored point, so no later point exists to aim at and the whole
    // exit line consists of appended points.
    EXPECT_EQ(line.anchorIndex, 10);
    ExpectNear(line.anchor->transform().forward(), Vec3{0.0f, 0.0f, 1.0f});
    ExpectNear(path->GetPoint(11).position, end + Vec3{0.0f, 0.0f, 3.0f});
    ExpectNear(path->GetPoint(12).position, end + Vec3{0.8f, 0.0f, 6.0f});
}

TEST_F(ExitPathTest, PointsAddedToAMovedPathReadBackAtTheAnchor) {
    engine::PathSpline* path = StraightPath(SplineType::CatmullRom);
    // With the transform away from the origin, mixing up local and world coordinates would shift
    // the results by this offset.
    path->transform().SetPosition({4.0f, 0.0f, -3.0f});
    // Same world points as before the move: the path's own points were written for the origin.
    std::vector<engine::SplinePoint> world;
    for (int i = 0; i <= 10; ++i) {
        world.push_back(engine::SplinePoint::At(Vec3{0.0f, 0.0f, float(i)}));
    }
    path->SetPoints(world, engine::Space::World);
    const double headPercent = path->PointIndexToPercent(5);
    const Vec3 head = path->EvaluatePosition(headPercent);
    game::CreateExitLine(engine(), *path, headPercent, head, 0, 0, Owner());
    // The anchor is point 5, so the last point is pointCount() - 6 steps beyond it. With 11 + 20 =
    // 31 points that is 25 steps: 75 units ahead and, being odd, on the left.
    ExpectNear(path->GetPoint(path->pointCount() - 1).position,
               head + Vec3{(path->pointCount() - 6) % 2 == 0 ? 0.8f : -0.8f, 0.0f,
                           3.0f * float(path->pointCount() - 6)});
}

}  // namespace
