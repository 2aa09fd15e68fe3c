#include "game/puzzle/solver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

#include "game/puzzle/rules.h"
#include "tests/game/puzzle/puzzle_levels.h"

namespace {

using game::content::LevelRecord;
using game::content::SnakeRecord;
using game::puzzle::Board;
using game::puzzle::Solution;
using testing_support::kDown;
using testing_support::kLeft;
using testing_support::kRight;
using testing_support::kUp;
using testing_support::Points;
using testing_support::SnakeOn;
using testing_support::Turn;

LevelRecord Level(std::vector<SnakeRecord> snakes) {
    LevelRecord level;
    level.snakes = std::move(snakes);
    return level;
}

// Three snakes crossing at the origin, each leaving away from the crossing: priority 2 lies on
// top, then 1, then 0. The longest is built first.
LevelRecord Pile() {
    return Level({SnakeOn(Points({-4, 0}, kRight, 17), 3, 0, true),
                  SnakeOn(Points({0, -4}, kUp, 17), 3, 1, true),
                  SnakeOn(Points({-5, -5}, {1, 1}, 15), 8, 2, true)});
}

// Five snakes in a row on one line, all heading right: each one's way runs through every snake
// ahead of it, so only the front one is free.
LevelRecord Chain(int snakes) {
    std::vector<SnakeRecord> list;
    for (int i = 0; i < snakes; ++i) {
        list.push_back(SnakeOn(Points({6.0f * static_cast<float>(i), 0}, kRight, 40), 0));
    }
    return Level(std::move(list));
}

// Two snakes head to head on one line.
LevelRecord TwoCycle() {
    return Level({SnakeOn(Points({-6, 0}, kRight, 13), 0), SnakeOn(Points({6, 0}, kLeft, 13), 0)});
}

// A pinwheel: the first runs right into the second's body, the second down into the third's,
// the third left and then up through the first's.
LevelRecord ThreeCycle() {
    return Level({SnakeOn(Points({-8, 0}, kRight, 17), 3), SnakeOn(Points({-2, 4}, kDown, 15), 3),
                  SnakeOn(Turn(Points({2, -6}, kLeft, 7), kUp, 10), 3)});
}

// A free snake beside one whose way runs into a wall.
LevelRecord WalledIn() {
    LevelRecord level =
        Level({SnakeOn(Points({-6, 4}, kLeft, 10), 0), SnakeOn(Points({0, 0}, kRight, 12), 0)});
    level.walls.push_back({{8.0f, 0.0f}, {1.0f, 6.0f}});
    return level;
}

// A trap walking up and down across the only snake's way.
LevelRecord TrapAcross() {
    LevelRecord level = Level({SnakeOn(Points({0, 0}, kRight, 14), 0)});
    level.traps.push_back({1.5f, {{8.0f, -4.0f}, {8.0f, 4.0f}}});
    return level;
}

Board Lay(const LevelRecord& level) {
    std::string error;
    std::optional<Board> board = Board::Build(level, &error);
    EXPECT_TRUE(board) << error;
    return board ? *board : *Board::Build(LevelRecord{});
}

struct SolverCase {
    const char* name;
    LevelRecord level;
    std::optional<int> budget;
    bool cleared;
    std::vector<int> order;  // expected order when cleared
    std::string reason;      // expected reason otherwise
};

class SolverTable : public testing::TestWithParam<SolverCase> {};

TEST_P(SolverTable, FindsTheOrderOrNamesTheSnakes) {
    const SolverCase& c = GetParam();
    const Board board = Lay(c.level);
    const Solution solution = game::puzzle::Solve(board, c.budget);
    EXPECT_EQ(solution.cleared(), c.cleared);
    EXPECT_EQ(solution.reason, c.reason);
    if (!solution.solvable) {
        return;
    }
    EXPECT_EQ(solution.order, c.order);
    // Whatever order the solver gives must be playable by the rules, one free snake at a time.
    game::puzzle::SnakeSet remaining = board.all();
    for (int snake : solution.order) {
        ASSERT_EQ(game::puzzle::Judge(board, remaining, snake), game::puzzle::Verdict::MayLeave)
            << "snake " << snake;
        remaining = game::puzzle::Remove(remaining, snake);
    }
    EXPECT_TRUE(remaining.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Puzzle, SolverTable,
    testing::Values(
        SolverCase{"single", Level({SnakeOn(Points({0, 0}, kRight, 10), 0)}), {}, true, {0}, ""},
        // Built longest first: the diagonal top snake (priority 2) is snake 0.
        SolverCase{"pile_of_three", Pile(), {}, true, {0, 2, 1}, ""},
        SolverCase{"chain_of_five", Chain(5), {}, true, {4, 3, 2, 1, 0}, ""},
        SolverCase{"two_cycle",
                   TwoCycle(),
                   {},
                   false,
                   {},
                   "no snake may leave: 0 waits for 1, 1 waits for 0"},
        SolverCase{"three_cycle",
                   ThreeCycle(),
                   {},
                   false,
                   {},
                   "no snake may leave: 0 waits for 1, 1 waits for 2, 2 waits for 0"},
        SolverCase{"walled_in", WalledIn(), {}, false, {}, "snake 1 is walled in"},
        SolverCase{"budget_one_short",
                   Chain(3),
                   2,
                   false,
                   {2, 1, 0},
                   "clearing takes 3 taps but the budget is 2 moves"},
        SolverCase{"budget_exactly_enough", Chain(3), 3, true, {2, 1, 0}, ""},
        SolverCase{"trap_across_the_way", TrapAcross(), {}, true, {0}, ""}),
    [](const testing::TestParamInfo<SolverCase>& p) { return std::string(p.param.name); });

TEST(Solver, ATrapAcrossTheWayHoldsTheSnakeOnlyWhileItStandsThere) {
    const Board board = Lay(TrapAcross());
    ASSERT_EQ(board.trapsAcross(0), std::vector<int>{0});
    const game::puzzle::Circle onTheWay{{8.0f, 0.0f}, 0.5f};
    const game::puzzle::Circle offTheWay{{8.0f, 3.0f}, 0.5f};
    EXPECT_EQ(game::puzzle::Judge(board, board.all(), 0, std::span(&onTheWay, 1)),
              game::puzzle::Verdict::Blocked);
    EXPECT_EQ(game::puzzle::Judge(board, board.all(), 0, std::span(&offTheWay, 1)),
              game::puzzle::Verdict::MayLeave);
}

TEST(Solver, GradesTheLevel) {
    // The pile: only the top snake is free, and each waits for the one above.
    const Board pile = Lay(Pile());
    const game::puzzle::Grade grade = game::puzzle::GradeBoard(pile, game::puzzle::Solve(pile));
    EXPECT_EQ(grade.snakes, 3);
    EXPECT_EQ(grade.minTaps, 3);
    EXPECT_EQ(grade.freeAtStart, 1);
    EXPECT_EQ(grade.longestChain, 3);
    EXPECT_EQ(grade.decoys, 0);
    EXPECT_DOUBLE_EQ(grade.meanFree, 1.0);

    // Two free snakes and one on top whose way the front one blocks.
    const Board mixed =
        Lay(Level({SnakeOn(Points({-10, 5}, kLeft, 8), 0), SnakeOn(Points({6, 0}, kRight, 20), 0),
                   SnakeOn(Points({0, 0}, kRight, 20), 0)}));
    const game::puzzle::Solution solution = game::puzzle::Solve(mixed);
    const game::puzzle::Grade g = game::puzzle::GradeBoard(mixed, solution);
    EXPECT_EQ(g.freeAtStart, 2);
    EXPECT_EQ(g.decoys, 1);
    EXPECT_EQ(g.longestChain, 2);
    // Free before each tap of the order 0, 1, 2: two, then one (snake 2 waits for 1), then one.
    EXPECT_EQ(solution.order, (std::vector<int>{0, 1, 2}));
    EXPECT_DOUBLE_EQ(g.meanFree, 4.0 / 3.0);
}

}  // namespace

namespace {

// Seeded random boards of straight snakes heading every way, against plain references: every
// set of remaining snakes searched breadth first, and the chain of waiting worked out snake by
// snake.
Board RandomBoard(std::mt19937& random, int snakes) {
    std::uniform_real_distribution<float> place(-8.0f, 8.0f);
    std::uniform_int_distribution<int> heading(0, 3);
    std::uniform_int_distribution<int> length(0, 6);
    std::uniform_int_distribution<int> priority(0, 2);
    const engine::Vec2 steps[] = {kRight, kLeft, kUp, kDown};
    LevelRecord level;
    for (int i = 0; i < snakes; ++i) {
        level.snakes.push_back(
            SnakeOn(Points({place(random), place(random)}, steps[heading(random)], 16),
                    length(random), priority(random), true));
    }
    return Lay(level);
}

bool ClearsByAnyOrder(const Board& board) {
    std::unordered_set<game::puzzle::SnakeSet, game::puzzle::SnakeSetHash> seen{board.all()};
    std::vector<game::puzzle::SnakeSet> queue{board.all()};
    for (std::size_t next = 0; next < queue.size(); ++next) {
        const game::puzzle::SnakeSet remaining = queue[next];
        if (remaining.empty()) {
            return true;
        }
        for (int snake : remaining) {
            const game::puzzle::SnakeSet after = remaining.without(snake);
            if (game::puzzle::Judge(board, remaining, snake) == game::puzzle::Verdict::MayLeave &&
                seen.insert(after).second) {
                queue.push_back(after);
            }
        }
    }
    return false;
}

int ChainFrom(const Board& board, int snake, std::vector<int>& memo) {
    int& chain = memo[static_cast<std::size_t>(snake)];
    if (chain == 0) {
        chain = 1;
        for (int blocker : board.lyingOn(snake) | board.acrossWay(snake)) {
            chain = std::max(chain, 1 + ChainFrom(board, blocker, memo));
        }
    }
    return chain;
}

TEST(Solver, AgreesWithPlainReferencesOnRandomBoards) {
    std::mt19937 random(20261224);
    int solvable = 0;
    for (int round = 0; round < 60; ++round) {
        const Board board = RandomBoard(random, 8);
        const Solution solution = game::puzzle::Solve(board);
        ASSERT_EQ(solution.solvable, ClearsByAnyOrder(board)) << "round " << round;
        if (!solution.solvable) {
            EXPECT_FALSE(solution.reason.empty()) << "round " << round;
            continue;
        }
        ++solvable;
        EXPECT_EQ(solution.order.size(), 8u);
        std::vector<int> memo(8, 0);
        int longest = 0;
        for (int snake : board.all()) {
            longest = std::max(longest, ChainFrom(board, snake, memo));
        }
        EXPECT_EQ(game::puzzle::GradeBoard(board, solution).longestChain, longest)
            << "round " << round;
    }
    // The seed gives both kinds of board.
    EXPECT_GT(solvable, 5);
    EXPECT_LT(solvable, 55);
}

}  // namespace
