#pragma once

#include <span>

#include "game/puzzle/board.h"
#include "game/puzzle/position.h"
#include "game/puzzle/shapes.h"

namespace game::puzzle {

// Why the hint marks the snake it marks.
enum class HintReason {
    Leaves,        // a tap sends it out now
    BacksOff,      // it rests away from home across the others' ways: a tap sends it back
    WaitsForTrap,  // it may leave once the trap across its way has walked on
};

struct HintChoice {
    int snake = -1;  // -1: no snake remains, or none will ever leave
    HintReason reason = HintReason::Leaves;
};

// The snake the hint marks on a position of play. A snake that may leave now comes first, the
// first of a shortest clearing order when it is one; when none may, a snake resting away from
// home whose way back frees another (else any snake away from home); when only traps stand in
// the way, the snake that leaves once one has passed. While snakes remain on a board that can
// still be cleared, the hint always names one.
HintChoice ChooseHint(const Board& board, const Position& position,
                      std::span<const Circle> trapsNow = {});

const char* HintReasonName(HintReason reason);

}  // namespace game::puzzle
