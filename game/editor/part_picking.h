#pragma once

#include <optional>

#include "engine/core/math.h"
#include "game/content/level_content.h"
#include "game/editor/level_edit.h"
#include "game/puzzle/board.h"

namespace game::editor {

// What a click on the board at `at` takes hold of, in the order a designer means it: a point of
// the selected snake or trap, then any path or route point, then a snake's body (the one lying on
// top first), then a wall. `reach` is how far from a point or body a click still
// counts. `board` is the level laid out (bodies as the game places them), when it could be.
std::optional<Part> PartAt(const content::LevelRecord& level, const puzzle::Board* board,
                           Part selection, engine::Vec2 at, float reach);

// The snake or trap a part belongs to (a point's owner; a snake, trap or wall itself).
Part Owner(Part part);

}  // namespace game::editor
