#pragma once

#include <optional>

#include "engine/core/math.h"
#include "game/puzzle/rules.h"

namespace game {

class Snake;

// The puzzle's rule book, in one place for the snakes themselves, the scenario commands and the
// level check, so that what a test or the check calls "free" is exactly what a tap would do.

// The tag of a wall's object: a wall blocks a way out and stops a slide, as a snake does.
inline constexpr const char* kWallTag = "Wall";

// The priority rule: the snake lies above every live snake it is tangled with. Entries whose
// snake is gone are passed over.
bool LiesOnTop(const Snake& snake);

// The way out is clear when no path segment from the head's segment to the path's far end is
// blocked. A head already at the last control point has nothing to test.
bool IsPathClear(const Snake& snake);

// Whether anything lies across one segment of the way out: the snake's own bones and head, and
// snakes already leaving, do not count; anything else does (snakes, traps, walls).
bool RaycastPath(const Snake& snake, engine::Vec3 startPoint, engine::Vec3 endPoint,
                 engine::Vec3 direction);

// Sliding, leaving, shaking, or not yet ready (colliders off, tangles not yet known): a tap on
// it does nothing, and a player waits for it before judging the board.
bool IsBusy(const Snake& snake);

// What a tap on the live snake comes to, in the model's terms; nothing while it is busy, when a
// tap does nothing at all.
std::optional<puzzle::Verdict> JudgeTap(const Snake& snake);

}  // namespace game
