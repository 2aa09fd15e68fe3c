#include "game/puzzle/position.h"

#include <string>

#include <gtest/gtest.h>

#include "game/puzzle/body_layout.h"
#include "game/puzzle/hint_choice.h"
#include "game/puzzle/rules.h"
#include "tests/game/puzzle/puzzle_levels.h"

namespace {

using game::puzzle::Board;
using game::puzzle::Position;
using game::puzzle::SnakeSet;
using game::puzzle::Verdict;
using Snakes = std::vector<game::content::SnakeRecord>;
using testing_support::Points;
using testing_support::SnakeOn;

// Snake 0 (priority 1) runs right along z = 0 and lies on snake 1, which crosses its tail end at
// x = 2. Snake 2 crosses its way at x = 10, so it is blocked and a tap slides it right. Snake 3
// heads up x = 7, clear of it at home. All four are length 3 (all the same, so build order is
// record order); the row moves snake 0 `away` units to the right along its path.
struct AwayCase {
    const char* name;
    float away;
    Verdict slid, under, blocker, crossed;
    SnakeSet underTangles;
};

class AwayFromHome : public testing::TestWithParam<AwayCase> {
  protected:
    static Board MakeBoard() {
        auto board = Board::Build(Snakes{SnakeOn(Points({0, 0}, {1, 0}, 30), 3, 1, true),
                                         SnakeOn(Points({2, -4}, {0, 1}, 14), 3, 0, true),
                                         SnakeOn(Points({10, -4}, {0, 1}, 14), 3, 0, true),
                                         SnakeOn(Points({7, -10}, {0, 1}, 24), 3, 0, true)});
        EXPECT_TRUE(board);
        return *board;
    }
};

TEST_P(AwayFromHome, EveryVerdictFollowsTheBodiesWhereTheyLie) {
    const AwayCase& c = GetParam();
    const Board board = MakeBoard();
    Position position(board.all());
    // The path is 29 units long.
    const double away = static_cast<double>(c.away) / 29.0;
    position.Place(0, board.LaidOutAway(0, away));
    EXPECT_EQ(position.away(), c.away > 0.0f ? SnakeSet::Of(0) : SnakeSet{});

    // The body has moved along the path by the same distance, bone for bone.
    const auto& home = board.snake(0).body;
    const auto& now = position.Lie(board, 0).body;
    ASSERT_EQ(now.size(), home.size());
    for (std::size_t i = 0; i < home.size(); ++i) {
        EXPECT_NEAR(now[i].centre.x, home[i].centre.x + c.away, 1e-3f) << i;
        EXPECT_EQ(now[i].radius, home[i].radius) << i;
    }

    EXPECT_EQ(Judge(board, position, 0), c.slid);
    EXPECT_EQ(Judge(board, position, 1), c.under);
    EXPECT_EQ(Judge(board, position, 2), c.blocker);
    EXPECT_EQ(Judge(board, position, 3), c.crossed);
    EXPECT_EQ(Tangles(board, position, 1), c.underTangles);
    // A slide never ties a knot: touching its blocker or not, nothing new lies under it.
    EXPECT_EQ(Tangles(board, position, 2), SnakeSet{});
}

INSTANTIATE_TEST_SUITE_P(
    Puzzle, AwayFromHome,
    testing::Values(
        AwayCase{"home", 0.0f, Verdict::Blocked, Verdict::LiesUnder, Verdict::MayLeave,
                 Verdict::MayLeave, SnakeSet::Of(0)},
        // Its tail has left the snake it lay on, and its body lies across snake 3's way.
        AwayCase{"tail_off_the_lower_snake", 3.0f, Verdict::Blocked, Verdict::MayLeave,
                 Verdict::MayLeave, Verdict::Blocked, SnakeSet{}},
        // Its head rests against its blocker, touching it, and ties no knot with it.
        AwayCase{"head_against_its_blocker", 3.9f, Verdict::Blocked, Verdict::MayLeave,
                 Verdict::MayLeave, Verdict::Blocked, SnakeSet{}}),
    [](const testing::TestParamInfo<AwayCase>& p) { return std::string(p.param.name); });

TEST(WayBack, PassesOverTheSnakeItLayOnButNotOneThatCameAcross) {
    // Snake 0 runs up x = 0 toward a wall at z = 8 and lies on snake 1, which crosses near its
    // tail; snake 2 crosses there too, on snake 0's priority, so it never tangled with it.
    game::content::LevelRecord level;
    level.snakes = {SnakeOn(Points({0, -10}, {0, 1}, 25), 3, 1, true),
                    SnakeOn(Points({-4, -8.5f}, {1, 0}, 25), 3, 0, true),
                    SnakeOn(Points({-4, -7}, {1, 0}, 25), 3, 1, true)};
    level.walls = {{{0, 8}, {1, 1}}};
    const auto board = Board::Build(level);
    ASSERT_TRUE(board);
    Position home(SnakeSet::Of(0) | SnakeSet::Of(1));
    EXPECT_TRUE(WayBackClear(*board, home, 0));
    EXPECT_FALSE(TapBacksOff(*board, home, 0));

    // Slid up to the wall (24 units of path, the head a unit short of it): the wall lies right
    // ahead, and the way back runs over snake 1 only.
    Position slid = home;
    slid.Place(0, board->LaidOutAway(0, 11.9 / 24.0));
    EXPECT_TRUE(TapBacksOff(*board, slid, 0));
    EXPECT_TRUE(WayBackClear(*board, slid, 0));
    // With snake 2 on the board as well, it lies across the way back.
    Position crossed(board->all());
    crossed.Place(0, board->LaidOutAway(0, 11.9 / 24.0));
    EXPECT_FALSE(WayBackClear(*board, crossed, 0));
}

TEST(ChooseHint, PointsAtTheSlidSnakeWhenOnlyItsWayBackFreesAnother) {
    // Snake 1 is the one free snake and snake 2 waits for it; snake 0 waits for snake 2 and,
    // slid up to it, lies across snake 1's way.
    auto board = Board::Build(
        Snakes{SnakeOn(Points({-9, 4}, {1, 0}, 35), 3), SnakeOn(Points({3, -8}, {0, 1}, 31), 3),
               SnakeOn(testing_support::Turn(Points({6, 8}, {0, -1}, 13), {-1, 0}, 26), 3)});
    ASSERT_TRUE(board);
    Position position(board->all());
    const game::puzzle::HintChoice atHome = ChooseHint(*board, position);
    EXPECT_EQ(atHome.snake, 1);
    EXPECT_EQ(atHome.reason, game::puzzle::HintReason::Leaves);

    // As far as a tap slides it: its head stops a unit short of snake 2.
    position.Place(0, board->LaidOutAway(0, 8.5 / 34.0));
    EXPECT_EQ(Free(*board, position), SnakeSet{});
    const game::puzzle::HintChoice slid = ChooseHint(*board, position);
    EXPECT_EQ(slid.snake, 0);
    EXPECT_EQ(slid.reason, game::puzzle::HintReason::BacksOff);

    // Once snake 1 is gone, snake 2 may leave, wherever snake 0 rests.
    position.Remove(1);
    EXPECT_EQ(ChooseHint(*board, position).snake, 2);
    position.Remove(2);
    position.Remove(0);
    EXPECT_EQ(ChooseHint(*board, position).snake, -1);
}

TEST(ChooseHint, MarksTheSnakeATrapHoldsUpAndNothingOnAnEmptyBoard) {
    // Snake 0 is free but for a trap standing on its way; snake 1 lies under snake 0.
    auto board = Board::Build(Snakes{SnakeOn(Points({0, -6}, {0, 1}, 20), 3, 1, true),
                                     SnakeOn(Points({-4, -3.5f}, {1, 0}, 20), 3, 0, true)});
    ASSERT_TRUE(board);
    const Position position(board->all());
    const std::vector<game::puzzle::Circle> trap{{{0, 5}, game::puzzle::kTrapRadius}};
    const game::puzzle::HintChoice held = ChooseHint(*board, position, trap);
    EXPECT_EQ(held.snake, 0);
    EXPECT_EQ(held.reason, game::puzzle::HintReason::WaitsForTrap);
    // Once the trap has walked on, a tap sends it out.
    EXPECT_EQ(ChooseHint(*board, position).reason, game::puzzle::HintReason::Leaves);
    EXPECT_EQ(ChooseHint(*board, Position(SnakeSet{})).snake, -1);
}

}  // namespace
