#include "game/puzzle/choice_grade.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/puzzle/puzzle_levels.h"

namespace {

using game::content::LevelRecord;
using game::content::SnakeRecord;
using game::puzzle::Board;
using testing_support::kLeft;
using testing_support::kRight;
using testing_support::kUp;
using testing_support::Points;
using testing_support::SnakeOn;
using testing_support::Turn;

Board Lay(std::vector<SnakeRecord> snakes, std::vector<game::content::WallRecord> walls = {}) {
    LevelRecord level;
    level.snakes = std::move(snakes);
    level.walls = std::move(walls);
    std::string error;
    const std::optional<Board> board = Board::Build(level, &error);
    EXPECT_TRUE(board) << error;
    return board ? *board : *Board::Build(LevelRecord{});
}

// Snakes in a row heading right, 6 apart: each one's way runs through every snake ahead of it
// and no body touches another.
std::vector<SnakeRecord> Row(int snakes, float z = 0.0f) {
    std::vector<SnakeRecord> row;
    for (int i = 0; i < snakes; ++i) {
        row.push_back(SnakeOn(Points({6.0f * static_cast<float>(i), z}, kRight, 40), 0));
    }
    return row;
}

// A snake off on its own, free from the start, heading left far from the row.
SnakeRecord Loner(float z) {
    return SnakeOn(Points({-8, z}, kLeft, 12), 0);
}

TEST(NaiveWaste, CountsTheRefusedTapsOfAPlayerTappingAtRandomAmongTopSnakes) {
    // A row of five: with k left the player picks among k top snakes and only the front one
    // leaves, so k - 1 refused taps are expected before it does: 4 + 3 + 2 + 1 + 0 = 10.
    bool exact = false;
    EXPECT_DOUBLE_EQ(game::puzzle::NaiveWaste(Lay(Row(5)), 1, &exact), 10.0);
    EXPECT_TRUE(exact);
    // A pile: only the top snake lies on top at each step, and its way is clear: no waste.
    const Board pile = Lay({SnakeOn(Points({-4, 0}, kRight, 17), 3, 0, true),
                            SnakeOn(Points({0, -4}, kUp, 17), 3, 1, true),
                            SnakeOn(Points({-5, -5}, {1, 1}, 15), 8, 2, true)});
    EXPECT_DOUBLE_EQ(game::puzzle::NaiveWaste(pile), 0.0);
    // A row of two beside a loner. Of the three on top, the front one and the loner are free:
    //   W{front, back, loner} = (3 - 2) / 2 + (W{back, loner} + W{front, back}) / 2
    //                         = 1/2 + (0 + 1) / 2 = 1.
    std::vector<SnakeRecord> mixed = Row(2);
    mixed.push_back(Loner(6));
    EXPECT_DOUBLE_EQ(game::puzzle::NaiveWaste(Lay(mixed)), 1.0);
}

TEST(NaiveWaste, SampledRunsAgreeWithTheExactFigureWhenTheBoardsAreTooMany) {
    std::vector<SnakeRecord> snakes = Row(4);
    for (const float z : {6.0f, -6.0f, 12.0f}) {
        snakes.push_back(Loner(z));
    }
    const Board board = Lay(snakes);
    bool exact = false;
    const double worked = game::puzzle::NaiveWaste(board, 1, &exact);
    ASSERT_TRUE(exact);
    const double sampled = game::puzzle::NaiveWaste(board, 7, &exact, /*maxExactStates=*/4);
    EXPECT_FALSE(exact);
    EXPECT_NEAR(sampled, worked, 0.05 * worked);
    // The same seed samples the same runs.
    EXPECT_EQ(game::puzzle::NaiveWaste(board, 7, nullptr, 4), sampled);
}

TEST(ChoiceGrade, FarBlockersCountPairsWhoseBodiesDoNotTouch) {
    // A row of three: 0 is blocked by 1 and 2, 1 by 2, and no bodies touch.
    EXPECT_EQ(game::puzzle::GradeChoices(Lay(Row(3))).farBlockers, 3);
    // A snake lying across the head of another blocks it from right beside it: not far.
    const Board near =
        Lay({SnakeOn(Points({0, 0}, kRight, 20), 3), SnakeOn(Points({6.0f, -4}, kUp, 20), 3)});
    ASSERT_FALSE(near.acrossWay(0).empty());
    EXPECT_EQ(game::puzzle::GradeChoices(near).farBlockers, 0);
}

TEST(ChoiceGrade, TellsStraightBodiesFromBentOnes) {
    const Board board = Lay({SnakeOn(Points({-8, 0}, kLeft, 12), 4),
                             SnakeOn(Turn(Points({0, -6}, kRight, 5), kUp, 20), 4)});
    EXPECT_TRUE(game::puzzle::BodyStraight(board.snake(0)));
    EXPECT_FALSE(game::puzzle::BodyStraight(board.snake(1)));
    EXPECT_DOUBLE_EQ(game::puzzle::GradeChoices(board).straightShare, 0.5);
}

TEST(ChoiceGrade, CoverageIsTheFieldUnderBodiesLessItsWalls) {
    const Board one = Lay({SnakeOn(Points({0, 0}, kRight, 20), 4)});
    const engine::Vec2 middle = one.snake(0).body[one.snake(0).body.size() / 2].centre;
    // A small square on one collider lies wholly under the body; one far off, not at all.
    EXPECT_DOUBLE_EQ(game::puzzle::Coverage(one, {middle, {0.4f, 0.4f}}), 1.0);
    EXPECT_DOUBLE_EQ(game::puzzle::Coverage(one, {{0, 8}, {2, 2}}), 0.0);
    // Half a field over the body, half off it; a wall over the bare half leaves only the body.
    const game::puzzle::BoardField half{middle + engine::Vec2{0, 0.2f}, {0.4f, 0.8f}};
    const double open = game::puzzle::Coverage(one, half);
    EXPECT_GT(open, 0.6);
    EXPECT_LT(open, 0.9);
    const Board walled = Lay({SnakeOn(Points({0, 0}, kRight, 20), 4)},
                             {{middle + engine::Vec2{0, 0.6f}, {2, 0.8f}}});
    EXPECT_DOUBLE_EQ(game::puzzle::Coverage(walled, half), 1.0);
}

}  // namespace
