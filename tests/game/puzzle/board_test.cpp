#include "game/puzzle/board.h"

#include <gtest/gtest.h>

#include <string>

#include "game/puzzle/rules.h"
#include "tests/game/puzzle/puzzle_levels.h"

namespace {

using game::puzzle::Board;
using game::puzzle::SnakeSet;
using Snakes = std::vector<game::content::SnakeRecord>;
using testing_support::Points;
using testing_support::SnakeOn;

struct CrossingCase {
    const char* name;
    int priorityA, priorityB;
    bool tangleA, tangleB;
    bool tangled;
};

class Crossing : public testing::TestWithParam<CrossingCase> {};

// Two snakes crossing at the middle of their bodies, each leaving away from the other.
TEST_P(Crossing, TanglesOnlySnakesOfDifferentPriorityThatMayBothTangle) {
    const CrossingCase& c = GetParam();
    const auto board =
        Board::Build(Snakes{SnakeOn(Points({-4, 0}, {1, 0}, 17), 3, c.priorityA, c.tangleA),
                            SnakeOn(Points({0, -4}, {0, 1}, 17), 3, c.priorityB, c.tangleB)});
    ASSERT_TRUE(board);
    const SnakeSet expected = c.tangled ? SnakeSet::Of(1) : SnakeSet{};
    EXPECT_EQ(board->tangledWith(0), expected);
    EXPECT_EQ(board->tangledWith(1), c.tangled ? SnakeSet::Of(0) : SnakeSet{});
    // The lower one of a tangled pair lies under the other and waits; the upper one may leave.
    const bool aUnder = c.tangled && c.priorityA < c.priorityB;
    EXPECT_EQ(game::puzzle::Judge(*board, board->all(), 0),
              aUnder ? game::puzzle::Verdict::LiesUnder : game::puzzle::Verdict::MayLeave);
    // Once the other is gone, nothing lies on either.
    EXPECT_EQ(game::puzzle::Judge(*board, SnakeSet::Of(0), 0), game::puzzle::Verdict::MayLeave);
}

INSTANTIATE_TEST_SUITE_P(
    Puzzle, Crossing,
    testing::Values(CrossingCase{"below", 0, 1, true, true, true},
                    CrossingCase{"above", 2, 1, true, true, true},
                    CrossingCase{"same_priority", 1, 1, true, true, false},
                    CrossingCase{"one_may_not_tangle", 0, 1, true, false, false},
                    CrossingCase{"neither_may_tangle", 0, 1, false, false, false}),
    [](const testing::TestParamInfo<CrossingCase>& p) { return std::string(p.param.name); });

TEST(Board, LaysBodiesOutAsTheGameBuildsThem) {
    // Length 3 on a straight path: followers 0.8 apart from the path start, the first two
    // without colliders, the tail tapering, the head last.
    const auto board = Board::Build(Snakes{SnakeOn(Points({0, 0}, {1, 0}, 12), 3)});
    ASSERT_TRUE(board);
    const game::puzzle::BoardSnake& snake = board->snake(0);
    const float radii[] = {0.2f, 0.28f, 0.32f, 0.36f, 0.4f, 0.4f, 0.45f};
    ASSERT_EQ(snake.body.size(), std::size(radii));
    for (std::size_t i = 0; i < snake.body.size(); ++i) {
        EXPECT_NEAR(snake.body[i].centre.x, 0.8f * static_cast<float>(i + 1), 1e-4f) << i;
        EXPECT_NEAR(snake.body[i].centre.y, 0.0f, 1e-6f) << i;
        EXPECT_FLOAT_EQ(snake.body[i].radius, radii[i]) << i;
    }
    // The head at 5.6 is in the segment from point 5: the way runs from there to the end.
    ASSERT_EQ(snake.way.size(), 6u);
    EXPECT_EQ(snake.way.front().from, engine::Vec2(5.0f, 0.0f));
    EXPECT_EQ(snake.way.back().to, engine::Vec2(11.0f, 0.0f));
}

TEST(Board, BuildsLongestFirstAndRefusesMoreSnakesThanASetHolds) {
    const auto board = Board::Build(Snakes{SnakeOn(Points({0, 0}, {1, 0}, 12), 1),
                                           SnakeOn(Points({0, 3}, {1, 0}, 12), 4),
                                           SnakeOn(Points({0, 6}, {1, 0}, 12), 1)});
    ASSERT_TRUE(board);
    EXPECT_EQ(board->snake(0).recordIndex, 1);
    EXPECT_EQ(board->snake(1).recordIndex, 0);
    EXPECT_EQ(board->snake(2).recordIndex, 2);

    game::content::LevelRecord crowded;
    crowded.file = "crowded.json";
    for (int i = 0; i <= SnakeSet::kCapacity; ++i) {
        crowded.snakes.push_back(SnakeOn(Points({0, static_cast<float>(i)}, {1, 0}, 8), 0));
    }
    std::string error;
    EXPECT_FALSE(Board::Build(crowded, &error));
    EXPECT_EQ(error, "crowded.json: snakes: 257 snakes, a board holds at most 256");
}

TEST(Board, ARayThatStartsInsideABodyPassesThatPartOfIt) {
    // The second snake's head holds the point the first one's way starts from: the way-out rays
    // begin inside that sphere and do not see it. Moved along the way, it blocks.
    const auto through = Board::Build(
        Snakes{SnakeOn(Points({0, 0}, {1, 0}, 12), 3), SnakeOn(Points({5, -3}, {0, 1}, 8), 0)});
    ASSERT_TRUE(through);
    EXPECT_TRUE(through->acrossWay(0).empty());
    const auto beyond = Board::Build(
        Snakes{SnakeOn(Points({0, 0}, {1, 0}, 12), 3), SnakeOn(Points({7, -3}, {0, 1}, 8), 0)});
    ASSERT_TRUE(beyond);
    EXPECT_EQ(beyond->acrossWay(0), SnakeSet::Of(1));
}

}  // namespace
