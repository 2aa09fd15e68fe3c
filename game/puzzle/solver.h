#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/puzzle/board.h"
#include "game/puzzle/snake_set.h"

namespace game::puzzle {

// What the search found for one board.
struct Solution {
    bool solvable = false;
    // When solvable: a shortest clearing order, snake indexes in build order. A tap that does
    // not send a snake out changes nothing on the board, so every clearing order taps each
    // snake once and is as short as any.
    std::vector<int> order;
    // When not: the snakes left once nothing more may leave, and why, named by snakes
    // ("no snake may leave: 3 waits for 5, 5 waits for 3", "snake 2 is walled in").
    SnakeSet stuck;
    std::string reason;
    // Boss levels: whether the move budget covers the order (every accepted tap spends one).
    std::optional<int> budget;
    bool withinBudget = true;

    bool cleared() const { return solvable && withinBudget; }
};

// An exact search over the sets of snakes still on the board, memoising the sets from which
// nothing clears. `budget`: the boss level's moves, if any.
Solution Solve(const Board& board, std::optional<int> budget = std::nullopt);
// The same for a board of which only `remaining` still lies, as during play.
Solution Solve(const Board& board, SnakeSet remaining, std::optional<int> budget = std::nullopt);

// What a stuck snake waits for: the snakes lying on it, or, when it lies on top, those across its
// way.
SnakeSet WaitsFor(const Board& board, SnakeSet stuck, int snake);

// Why nothing in `stuck` may leave, naming snakes by their build order or by `name`.
std::string DescribeStuck(const Board& board, SnakeSet stuck);
std::string DescribeStuck(const Board& board, SnakeSet stuck,
                          const std::function<std::string(int)>& name);

// Measures for grading a level.
struct Grade {
    int snakes = 0;
    int minTaps = 0;        // 0 when the level cannot be cleared
    int freeAtStart = 0;    // snakes that may leave at the first tap
    int longestChain = 0;   // the longest run of snakes each of which must wait for the one before
    int decoys = 0;         // top snakes whose way is blocked at the start
    double meanFree = 0.0;  // snakes free per step of the solution's order
};

Grade GradeBoard(const Board& board, const Solution& solution);

}  // namespace game::puzzle
