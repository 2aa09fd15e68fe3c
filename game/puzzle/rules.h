#pragma once

#include <span>

#include "game/puzzle/board.h"
#include "game/puzzle/position.h"
#include "game/puzzle/shapes.h"
#include "game/puzzle/snake_set.h"

namespace game::puzzle {

// The rules of a tap, judged on a board of which only the snakes in `remaining` are still
// lying. Removing a snake never makes another less free: tangles and obstacles only go away.

// What a tap on a resting snake comes to.
enum class Verdict {
    MayLeave,   // on top of every snake it is tangled with, and its way out is clear
    LiesUnder,  // a snake it is tangled with lies on it: it shakes with them
    Blocked,    // on top, but something lies across its way out
};

// The remaining snakes it is tangled with.
SnakeSet Tangles(const Board& board, SnakeSet remaining, int snake);
// No remaining snake it is tangled with lies above it.
bool LiesOnTop(const Board& board, SnakeSet remaining, int snake);
// No remaining snake and no wall lies across its way out. Traps only ever pass a way, so a
// snake whose way a trap crosses is held up, not shut in: the way counts as clear.
bool WayClear(const Board& board, SnakeSet remaining, int snake);
// The same with traps standing where `trapsNow` says, as at one moment of play.
bool WayClear(const Board& board, SnakeSet remaining, int snake, std::span<const Circle> trapsNow);
// What stands in the way: remaining snakes across it.
SnakeSet Obstacles(const Board& board, SnakeSet remaining, int snake);

Verdict Judge(const Board& board, SnakeSet remaining, int snake);
Verdict Judge(const Board& board, SnakeSet remaining, int snake, std::span<const Circle> trapsNow);

// Every remaining snake that may leave now.
SnakeSet Free(const Board& board, SnakeSet remaining);
// The board once `snake` has left it.
SnakeSet Remove(SnakeSet remaining, int snake);

// The same rules on a position of play, where remaining snakes may rest away from home. Tangles
// are never made, only ended: a pair of which one rests away is tangled when it was at home and
// the two bodies touch now. Every way out is judged from where its snake lies, against the
// bodies as they lie, and a way out of a snake away from home is still walled in where a wall
// crosses it.
SnakeSet Tangles(const Board& board, const Position& position, int snake);
bool LiesOnTop(const Board& board, const Position& position, int snake);
SnakeSet Obstacles(const Board& board, const Position& position, int snake);
bool WalledIn(const Board& board, const Position& position, int snake);
bool WayClear(const Board& board, const Position& position, int snake,
              std::span<const Circle> trapsNow = {});
Verdict Judge(const Board& board, const Position& position, int snake,
              std::span<const Circle> trapsNow = {});
SnakeSet Free(const Board& board, const Position& position, std::span<const Circle> trapsNow = {});
// A snake resting away from home can back off all the way home: no other remaining body and no
// wall lies on the stretch of its path behind its tail, but for the snakes it lay on at home,
// which it slides back over. Always so for a snake at home.
bool WayBackClear(const Board& board, const Position& position, int snake);
// A tap on a blocked snake backs it off, rather than sliding it ahead: a body, a wall or a trap
// lies right ahead of its head.
bool TapBacksOff(const Board& board, const Position& position, int snake,
                 std::span<const Circle> trapsNow = {});

const char* VerdictName(Verdict verdict);

}  // namespace game::puzzle
