#pragma once

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "game/content/level_content.h"

namespace game {

class Trap;

// A trap as a level places it: the walking jaws (a rigid body with its trigger on a child, an
// animator with the triggers "Move" and "Trapped") and its route as fixed points on the board,
// both under `parent`. Route points are board coordinates (x, z) at y = 0.
Trap* CreateTrap(engine::Engine& engine, const content::TrapRecord& record,
                 engine::Transform* parent = nullptr);

}  // namespace game
