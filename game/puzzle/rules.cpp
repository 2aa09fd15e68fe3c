/*
 * Decides which snakes may leave by intersecting the board's per-snake sets with the snakes still
 * remaining. No state is kept here: the caller passes the remaining set to each query, and Remove
 * returns a new one.
 */
#include "game/puzzle/rules.h"

#include <algorithm>

namespace game::puzzle {

SnakeSet Tangles(const Board& board, SnakeSet remaining, int snake) {
    return board.tangledWith(snake) & remaining;
}

// With lyingOn {1, 3} and remaining {0, 1}, the overlap {1} holds the snake down until 1 is
// removed.
bool LiesOnTop(const Board& board, SnakeSet remaining, int snake) {
    return (board.lyingOn(snake) & remaining).empty();
}

SnakeSet Obstacles(const Board& board, SnakeSet remaining, int snake) {
    return board.acrossWay(snake) & remaining;
}

bool WayClear(const Board& board, SnakeSet remaining, int snake) {
    return !board.walledIn(snake) && Obstacles(board, remaining, snake).empty();
}

bool WayClear(const Board& board, SnakeSet remaining, int snake, std::span<const Circle> trapsNow) {
    if (!WayClear(board, remaining, snake)) {
        return false;
    }
    // Traps are tested by geometry, at the positions passed in; one segment meeting one trap
    // closes the way.
    const std::vector<Segment>& way = board.snake(snake).way;
    return std::none_of(way.begin(), way.end(), [trapsNow](const Segment& s) {
        return std::any_of(trapsNow.begin(), trapsNow.end(),
                           [&s](const Circle& trap) { return RayMeets(s, trap); });
    });
}

Verdict Judge(const Board& board, SnakeSet remaining, int snake) {
    // Tested first, so a snake both covered and blocked reports LiesUnder.
    if (!LiesOnTop(board, remaining, snake)) {
        return Verdict::LiesUnder;
    }
    return WayClear(board, remaining, snake) ? Verdict::MayLeave : Verdict::Blocked;
}

Verdict Judge(const Board& board, SnakeSet remaining, int snake, std::span<const Circle> trapsNow) {
    if (!LiesOnTop(board, remaining, snake)) {
        return Verdict::LiesUnder;
    }
    return WayClear(board, remaining, snake, trapsNow) ? Verdict::MayLeave : Verdict::Blocked;
}

SnakeSet Free(const Board& board, SnakeSet remaining) {
    SnakeSet free;
    // Each snake is judged against the same full set and without traps, so one found free may
    // still be Blocked once traps are passed.
    for (int snake : remaining) {
        if (Judge(board, remaining, snake) == Verdict::MayLeave) {
            free = free.with(snake);
        }
    }
    return free;
}

SnakeSet Remove(SnakeSet remaining, int snake) {
    return remaining.without(snake);
}

const char* VerdictName(Verdict verdict) {
    switch (verdict) {
        case Verdict::MayLeave:
            return "may leave";
        case Verdict::LiesUnder:
            return "lies under";
        case Verdict::Blocked:
            return "blocked";
    }
    return "?";
}

}  // namespace game::puzzle
