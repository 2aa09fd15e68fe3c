#pragma once

#include <optional>
#include <vector>

#include "game/content/level_content.h"
#include "game/puzzle/difficulty_curve.h"
#include "game/puzzle/layout_rules.h"
#include "game/puzzle/seeded_random.h"

namespace game::puzzle {

// What a new snake is laid among: the level's target, its board and walls, and the snakes
// already placed.
struct Composition {
    const LevelTarget& target;
    const std::vector<content::WallRecord>& walls;
    const std::vector<Piece>& placed;
    bool straightAllowed = true;
    // The board is filling up: only short bodies still find room.
    bool crowded = false;
};

// Proposes one more snake for a level that composes a tangle: a body of the target's lengths,
// curved as a wave, hook, S-bend, U-turn, arc or spiral (a straight stick only while the level
// may have more), laid across a placed snake's body or way out at a readable angle, or anywhere
// on the board heading any way. Nothing when the proposal leaves the board or meets a wall; the
// caller judges it against the placed snakes.
std::optional<Piece> ProposeSnake(SeededRandom& random, const Composition& composition);

}  // namespace game::puzzle
