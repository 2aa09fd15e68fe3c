#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/spline/path_spline.h"
#include "game/snakes/snake_rules.h"
#include "tests/support/snake_board.h"

namespace {

using engine::SplineType;
using engine::Vec2;
using engine::Vec3;
using game::Snake;

class SnakeMovesTest : public testing_support::SnakeBoard {};

struct ExitCase {
    SplineType type;
    float swing;
};

class ExitSlide : public SnakeMovesTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(ExitSlide, AFreeSnakeLeavesAlongItsWavyLineAtItsOwnSpeedAndIsRemoved) {
    const ExitCase c = GetParam();
    Snake* snake = MakeSnake(Straight({-3, -6}, {0, 1}, 12, c.type), 4, 0);
    Settle();
    engine::PathSpline& path = *snake->path;
    const int authored = path.pointCount();
    const double before = path.CalculateLength();
    std::vector<double> along;
    for (const auto& f : snake->followerList()) {
        along.push_back(f->clipEnd() * before);
    }
    const int headIndex = path.PercentToPointIndex(snake->headFollower()->clipEnd());

    Tap(*snake);
    ASSERT_TRUE(snake->isExit);
    ASSERT_EQ(path.pointCount(), authored + 4 / 2 + 20);
    // Every bone kept its distance from the path start through the rewrite.
    const double after = path.CalculateLength();
    const auto& followers = snake->followerList();
    for (std::size_t i = 0; i < followers.size(); ++i) {
        EXPECT_NEAR(followers[i]->clipEnd() * after, along[i] + 0.375, 0.02) << i;  // one frame on
    }
    // Heading up the board, right is +x: the first swing goes right, then left and right.
    const Vec3 anchor = path.GetPoint(headIndex + 1).position - Vec3{0, 0, 3};
    EXPECT_NEAR(path.GetPoint(headIndex + 2).position.x - anchor.x, c.swing, 1e-4f);
    EXPECT_NEAR(path.GetPoint(headIndex + 3).position.x - anchor.x, -c.swing, 1e-4f);
    EXPECT_NEAR(path.GetPoint(headIndex + 4).position.x - anchor.x, c.swing, 1e-4f);

    // World speed along the path, over half a second.
    const double start = snake->headFollower()->clipEnd() * after;
    RunFor(0.5);
    const double travelled = snake->headFollower()->clipEnd() * after - start;
    EXPECT_NEAR(travelled / 0.5, 22.5, 22.5 * 0.01);

    const engine::Ref<engine::SceneObject> body = snake->object().ref();
    RunFor(5.0);
    EXPECT_FALSE(body);
}

INSTANTIATE_TEST_SUITE_P(Paths, ExitSlide,
                         ::testing::Values(ExitCase{SplineType::CatmullRom, 0.8f},
                                           ExitCase{SplineType::BSpline, 2.0f}));

TEST_F(SnakeMovesTest, ABlockedSnakeSlidesToTheObstacleThenBacksOffHome) {
    Snake* mover = MakeSnake(Straight({0, -8}, {0, 1}, 18), 3, 2);
    // Across the way, well ahead of the mover's head, and touching nothing.
    Snake* obstacle = MakeSnake(Straight({-5, 4}, {1, 0}, 14), 4, 0);
    Settle();
    ASSERT_TRUE(mover->tangledSnakes.empty());
    EXPECT_EQ(game::JudgeTap(*mover), game::puzzle::Verdict::Blocked);
    const std::vector<double> home = [&] {
        std::vector<double> ends;
        for (const auto& f : mover->followerList()) {
            ends.push_back(f->clipEnd());
        }
        return ends;
    }();

    Tap(*mover);
    EXPECT_GT(mover->input, 0.0f);
    EXPECT_FALSE(mover->isExit);
    RunFor(1.5);
    EXPECT_EQ(mover->input, 0.0f);
    EXPECT_EQ(Bumps(*mover), 1);
    // Stopped by the look-ahead ray: within its reach of the obstacle's bones (radius 0.4).
    const float gap = 4.0f - HeadAt(*mover).z;
    EXPECT_GT(gap, 0.4f);
    EXPECT_LE(gap, mover->rayLength + 0.4f + 0.05f);

    // Now the obstacle is right in front of the head: the tap backs it off, all the way home.
    Tap(*mover);
    EXPECT_LT(mover->input, 0.0f);
    RunFor(2.0);
    EXPECT_EQ(mover->input, 0.0f);
    EXPECT_EQ(Bumps(*mover), 1);  // it was moving when the reaction was due
    for (std::size_t i = 0; i < home.size(); ++i) {
        EXPECT_NEAR(mover->followerList()[i]->clipEnd(), home[i], 1e-6) << i;
    }
    EXPECT_FALSE(obstacle->isExit);
}

TEST_F(SnakeMovesTest, AnObstacleRightAheadOfASnakeAtItsStartBumpsIt) {
    Snake* snake = MakeSnake(Straight({0, -8}, {0, 1}, 18), 3, 0);
    Settle();
    const Vec3 head = HeadAt(*snake);
    MakeWall({head.x, head.z + 0.9f}, {2.0f, 0.2f});
    Frames(1);
    // It backs off, but cannot move back from where it started: it stops in its first step,
    // within the frame of the tap, and its head reacts a hundredth of a second after the tap.
    Tap(*snake);
    EXPECT_EQ(snake->input, 0.0f);
    EXPECT_EQ(Bumps(*snake), 0);
    Frames(1);
    EXPECT_EQ(Bumps(*snake), 1);
    RunFor(0.1);
    EXPECT_EQ(Bumps(*snake), 1);
    EXPECT_NEAR(HeadAt(*snake).z, head.z, 1e-5f);
}

TEST_F(SnakeMovesTest, AWallOrTrapOnTheWayBlocksButALeavingSnakeDoesNot) {
    Snake* snake = MakeSnake(Straight({0, -8}, {0, 1}, 18), 3, 1);
    Snake* crossing = MakeSnake(Straight({-4, 4}, {1, 0}, 18), 3, 0);
    Settle();
    EXPECT_FALSE(game::IsPathClear(*snake));
    // The crossing snake leaves up its own way; once it is leaving, it no longer counts.
    Tap(*crossing);
    ASSERT_TRUE(crossing->isExit);
    EXPECT_TRUE(game::IsPathClear(*snake));
    engine::SceneObject* wall = MakeWall({0, 6}, {3, 1});
    EXPECT_FALSE(game::IsPathClear(*snake));
    engine().Destroy(wall);
    Frames(1);
    EXPECT_TRUE(game::IsPathClear(*snake));
}

TEST_F(SnakeMovesTest, AHeadAtItsLastControlPointAlwaysFindsItsWayClear) {
    Snake* snake = MakeSnake(MakePath({{0, -8}, {0, -1.8f}, {0, 6}}), 3, 0);
    Settle();
    MakeWall({0, 3}, {3, 0.5f});
    Frames(1);
    ASSERT_EQ(snake->path->PercentToPointIndex(snake->headFollower()->clipEnd()), 0);
    EXPECT_FALSE(game::IsPathClear(*snake));
    // With the head at the far end there is nothing left to test, whatever lies behind it.
    snake->headFollower()->SetClipRange(0.9, 1.0);
    ASSERT_EQ(snake->path->PercentToPointIndex(1.0), 2);
    EXPECT_TRUE(game::IsPathClear(*snake));
}

}  // namespace
