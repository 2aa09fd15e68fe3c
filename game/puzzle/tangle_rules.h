#pragma once

namespace game::puzzle {

// The two rules of how snakes lie over one another, stated once for every view of a board: the
// model's geometry, the live snakes' contacts and the checks that hold one against the other.

// Two snakes whose bodies touch tangle only when both take part in tangles and their priorities
// differ: snakes of one priority lie side by side, and a snake out of tangles lies under nothing.
constexpr bool MayTangle(bool canTangle, int priority, bool otherCanTangle, int otherPriority) {
    return canTangle && otherCanTangle && priority != otherPriority;
}

// Where two tangled snakes cross, the one of higher priority lies above the other.
constexpr bool LiesAbove(int priority, int otherPriority) {
    return priority > otherPriority;
}

}  // namespace game::puzzle
