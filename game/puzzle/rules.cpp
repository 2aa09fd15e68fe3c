/*
 * Judges taps in two parallel sets of functions. Those taking a SnakeSet assume that the snakes
 * lie at home and mostly mask the board's precomputed relations with the remaining snakes. Those
 * taking a Position use the same relations for pairs at home and test the actual shapes once a
 * snake rests away. In both, Judge asks LiesOnTop first and WayClear second, and Free collects the
 * snakes that Judge lets leave.
 */
#include "game/puzzle/rules.h"

#include <algorithm>

namespace game::puzzle {

SnakeSet Tangles(const Board& board, SnakeSet remaining, int snake) {
    return board.tangledWith(snake) & remaining;
}

bool LiesOnTop(const Board& board, SnakeSet remaining, int snake) {
    return (board.lyingOn(snake) & remaining).empty();
}

SnakeSet Obstacles(const Board& board, SnakeSet remaining, int snake) {
    return board.acrossWay(snake) & remaining;
}

bool WayClear(const Board& board, SnakeSet remaining, int snake) {
    // Walls are not masked by `remaining`: taking snakes away never opens a walled way.
    return !board.walledIn(snake) && Obstacles(board, remaining, snake).empty();
}

bool WayClear(const Board& board, SnakeSet remaining, int snake, std::span<const Circle> trapsNow) {
    if (!WayClear(board, remaining, snake)) {
        return false;
    }
    const std::vector<Segment>& way = board.snake(snake).way;
    return !WayMeets(way, trapsNow);
}

Verdict Judge(const Board& board, SnakeSet remaining, int snake) {
    // Tested first, so a snake that is both covered and obstructed counts as LiesUnder.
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

SnakeSet Tangles(const Board& board, const Position& position, int snake) {
    // Starting from the home tangles means that bodies which come to touch during play are never
    // added.
    const SnakeSet atHome = Tangles(board, position.remaining(), snake);
    const SnakeSet away = position.away();
    if (away.empty()) {
        return atHome;
    }
    SnakeSet tangles;
    for (int other : atHome) {
        // A pair at home keeps its tangle without a shape test. If 1, 2 and 3 are tangled and 2
        // has moved, 1 with 3 stands as it is, while 1 with 2 holds only if their circles still
        // touch.
        if ((!away.contains(snake) && !away.contains(other)) ||
            BodiesTouch(position.Lie(board, snake).body, position.Lie(board, other).body)) {
            tangles = tangles.with(other);
        }
    }
    return tangles;
}

bool LiesOnTop(const Board& board, const Position& position, int snake) {
    // Who lies on whom is settled at home; the current tangles then drop a snake that has slid
    // clear.
    return (board.lyingOn(snake) & Tangles(board, position, snake)).empty();
}

SnakeSet Obstacles(const Board& board, const Position& position, int snake) {
    const SnakeSet away = position.away();
    if (away.empty()) {
        return Obstacles(board, position.remaining(), snake);
    }
    const std::vector<Segment>& way = position.Lie(board, snake).way;
    SnakeSet obstacles;
    // All other remaining snakes are looked at, not just the home obstacles, because a moved body
    // can lie across a way it did not cross before.
    for (int other : position.remaining().without(snake)) {
        const bool across = !away.contains(snake) && !away.contains(other)
                                ? board.acrossWay(snake).contains(other)
                                : WayMeets(way, position.Lie(board, other).body);
        if (across) {
            obstacles = obstacles.with(other);
        }
    }
    return obstacles;
}

bool WalledIn(const Board& board, const Position& position, int snake) {
    // The stored answer holds for the home way only, so a moved snake has its present way tested.
    return position.away().contains(snake) ? WayMeets(position.Lie(board, snake).way, board.walls())
                                           : board.walledIn(snake);
}

bool WayClear(const Board& board, const Position& position, int snake,
              std::span<const Circle> trapsNow) {
    if (WalledIn(board, position, snake) || !Obstacles(board, position, snake).empty()) {
        return false;
    }
    return !WayMeets(position.Lie(board, snake).way, trapsNow);
}

Verdict Judge(const Board& board, const Position& position, int snake,
              std::span<const Circle> trapsNow) {
    if (!LiesOnTop(board, position, snake)) {
        return Verdict::LiesUnder;
    }
    return WayClear(board, position, snake, trapsNow) ? Verdict::MayLeave : Verdict::Blocked;
}

SnakeSet Free(const Board& board, const Position& position, std::span<const Circle> trapsNow) {
    SnakeSet free;
    for (int snake : position.remaining()) {
        if (Judge(board, position, snake, trapsNow) == Verdict::MayLeave) {
            free = free.with(snake);
        }
    }
    return free;
}

bool WayBackClear(const Board& board, const Position& position, int snake) {
    const std::vector<Segment>& back = position.Lie(board, snake).wayBack;
    // An empty way back leaves nothing to cross.
    if (back.empty()) {
        return true;
    }
    if (WayMeets(back, board.walls())) {
        return false;
    }
    // It backs over the snakes it lay on at home.
    const SnakeSet under = board.tangledWith(snake) - board.lyingOn(snake);
    // Tangled with {1, 4} and covered by 4, a snake has `under` = {1}: it may back over 1, but 4
    // still stops it if its body lies on the stretch.
    for (int other : position.remaining().without(snake) - under) {
        if (WayMeets(back, position.Lie(board, other).body)) {
            return false;
        }
    }
    return true;
}

bool TapBacksOff(const Board& board, const Position& position, int snake,
                 std::span<const Circle> trapsNow) {
    // Views the single look-ahead segment as a span of one, the form WayMeets takes; it stays
    // valid while neither the board nor the position changes.
    const std::span<const Segment> ahead(&position.Lie(board, snake).lookAhead, 1);
    if (WayMeets(ahead, board.walls()) || WayMeets(ahead, trapsNow)) {
        return true;
    }
    // Unlike the way back, this has no exception for the snakes it lay on.
    for (int other : position.remaining().without(snake)) {
        if (WayMeets(ahead, position.Lie(board, other).body)) {
            return true;
        }
    }
    return false;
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
    // Reached only by a value outside the enumerators.
    return "?";
}

}  // namespace game::puzzle
