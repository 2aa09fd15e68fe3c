#include "game/puzzle/hint_choice.h"

#include "game/puzzle/rules.h"
#include "game/puzzle/solver.h"

namespace game::puzzle {
namespace {

// The first of a shortest order from here when it is among `candidates`, else the first of
// them. A tap never makes another snake less free, so every free snake begins a shortest order.
int Preferred(const Board& board, SnakeSet remaining, SnakeSet candidates) {
    const Solution solution = Solve(board, remaining);
    if (solution.solvable && !solution.order.empty() &&
        candidates.contains(solution.order.front())) {
        return solution.order.front();
    }
    return candidates.first();
}

}  // namespace

HintChoice ChooseHint(const Board& board, const Position& position,
                      std::span<const Circle> trapsNow) {
    const SnakeSet remaining = position.remaining();
    if (remaining.empty()) {
        return {};
    }
    if (const SnakeSet free = Free(board, position, trapsNow); !free.empty()) {
        return {Preferred(board, remaining, free), HintReason::Leaves};
    }
    // Best a snake that a tap sends all the way home and that frees another there, then one
    // that at least gets home (and so makes room), then one a tap backs off part of the way,
    // then any: a snake that cannot get home stops short of what lies behind it, and only the
    // snakes behind can undo that; one with nothing right ahead slides on instead.
    const SnakeSet away = position.away();
    SnakeSet backsOff;
    SnakeSet getsHome;
    for (int snake : away) {
        if (TapBacksOff(board, position, snake, trapsNow)) {
            backsOff = backsOff.with(snake);
            if (WayBackClear(board, position, snake)) {
                getsHome = getsHome.with(snake);
            }
        }
    }
    for (int snake : getsHome) {
        Position home = position;
        home.Place(snake, board.snake(snake));
        if (!Free(board, home).empty()) {
            return {snake, HintReason::BacksOff};
        }
    }
    if (!getsHome.empty()) {
        return {getsHome.first(), HintReason::BacksOff};
    }
    if (!backsOff.empty()) {
        return {backsOff.first(), HintReason::BacksOff};
    }
    if (!away.empty()) {
        return {away.first(), HintReason::BacksOff};
    }
    if (const SnakeSet free = Free(board, position); !free.empty()) {
        return {Preferred(board, remaining, free), HintReason::WaitsForTrap};
    }
    return {};
}

const char* HintReasonName(HintReason reason) {
    switch (reason) {
        case HintReason::Leaves:
            return "leaves";
        case HintReason::BacksOff:
            return "backs off";
        case HintReason::WaitsForTrap:
            return "waits for a trap";
    }
    return "?";
}

}  // namespace game::puzzle
