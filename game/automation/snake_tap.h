#pragma once

#include <optional>

#include "engine/core/math.h"

namespace engine {
class Engine;
}

namespace game {

class Snake;

// Where a player would put a finger to tap `snake`: over the bone nearest the middle of its
// body that the finger picking would hand to this snake (not covered by a snake lying on it, not
// under an interface element). Nothing when no part of it can be reached.
std::optional<engine::Vec2> FindTapPoint(engine::Engine& engine, const Snake& snake);

// Taps `snake` through the real input path at the next frame; false when it cannot be reached.
bool QueueTapOn(engine::Engine& engine, const Snake& snake);

}  // namespace game
