#include <gtest/gtest.h>

#include "engine/core/camera.h"
#include "engine/core/input.h"
#include "game/snakes/snake_picker.h"
#include "tests/support/snake_board.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using game::Snake;

// Real snakes under the game's camera, tapped through the input path.
class SnakePickerTest : public testing_support::SnakeBoard {
  protected:
    game::SnakePicker& picker() { return engine().System<game::SnakePicker>(); }
    static Vec2 Screen(Vec2 board) {
        return Vec2(engine::Camera::main()->WorldToScreenPoint(Vec3{board.x, 0.0f, board.y}));
    }
    void TapAt(Vec2 board) {
        engine().System<engine::Input>().QueueTap(Screen(board));
        Frames(1);
    }
};

TEST_F(SnakePickerTest, TheFingerReachesAboutSevenMillimetresOfTheLayout) {
    MakeSnake(Straight({0, -4}, {0, 1}, 17), 3);
    // 44 points of 2.625 layout units at the 540 x 960 window's half scale, over the fixture
    // camera's 34 world units in 960 pixels.
    const std::optional<float> reach = picker().FingerRadius(Screen({0.0f, 0.0f}));
    ASSERT_TRUE(reach.has_value());
    EXPECT_NEAR(*reach, 44.0f * 2.625f * 0.5f * 34.0f / 960.0f, 1e-3f);
}

TEST_F(SnakePickerTest, OverACrossingTheSnakeDrawnOnTopTakesTheTap) {
    Snake* under = MakeSnake(Straight({-6, 0}, {1, 0}, 17), 6, 0);
    Snake* over = MakeSnake(Straight({0.7f, -4}, {0, 1}, 17), 3, 1);
    Settle();
    // Right over a bone of the snake beneath, and 0.3 off the spine of the one on top: inside
    // both. A ray would meet the lower snake's collider first.
    const Vec2 crossing{0.4f, 0.0f};
    EXPECT_EQ(picker().Pick(Screen(crossing)), over);
    TapAt(crossing);
    EXPECT_TRUE(over->isExit);
    EXPECT_FALSE(under->shaking());
}

TEST_F(SnakePickerTest, ALeavingSnakeIsPassedOverForTheOneBelowAndEmptyBoardTakesNothing) {
    Snake* under = MakeSnake(Straight({-6, 0}, {1, 0}, 17), 6, 0);
    Snake* over = MakeSnake(Straight({0, -4}, {0, 1}, 17), 3, 1);
    Settle();
    TapAt({0.0f, -2.4f});
    ASSERT_TRUE(over->isExit);
    // Over the crossing while the top snake slides away: the finger lands on the one below,
    // which is now free.
    EXPECT_EQ(picker().Pick(Screen({0.0f, 0.0f})), under);
    EXPECT_EQ(picker().Pick(Screen({-7.0f, 12.0f})), nullptr);
}

}  // namespace
