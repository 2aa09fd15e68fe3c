#pragma once

#include <optional>
#include <vector>

#include "game/puzzle/shapes.h"

namespace engine {
class SphereCollider;
}  // namespace engine

namespace game {

class Snake;
class Trap;

// Live colliders as the collision world sees them, in the model's terms: a circle on the board.

// Nothing when the sphere is gone or switched off.
std::optional<puzzle::Circle> LiveCircle(const engine::SphereCollider* sphere);

// Every live collider of a snake's body, tail end first and the head last, one entry each
// whether switched on or not: the order of the model's body.
std::vector<std::optional<puzzle::Circle>> BodyCircles(const Snake& snake);

// Where a trap's jaws stand now.
std::optional<puzzle::Circle> JawsCircle(const Trap& trap);

}  // namespace game
