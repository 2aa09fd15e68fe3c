#pragma once

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"

namespace game {

class Trap;

// A trap as a level places it: the walking jaws (a rigid body with its trigger on a child, an
// animator with the triggers "Move" and "Trapped") and its route as fixed points on the board,
// both under `parent`. Route points are board coordinates (x, z) at y = 0.
Trap* CreateTrap(engine::Engine& engine, float delay, const std::vector<engine::Vec2>& route,
                 engine::Transform* parent = nullptr);

}  // namespace game
