#pragma once

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/ref.h"
#include "game/content/level_content.h"
#include "game/snakes/snake_properties.h"

namespace game {

class Trap;
class WayGlow;

// A level record's live pieces, made one way wherever a level comes onto a board: a path object
// per snake, handed to the generator as its SnakeProperties, and a walking trap per trap.
struct LevelPieces {
    std::vector<SnakeProperties> snakes;   // in record order
    std::vector<engine::Ref<Trap>> traps;  // in record order
    // A glow on every way a trap crosses, to be told its snake once the snake is built.
    std::vector<engine::Ref<WayGlow>> glows;
};

// Lays every snake's path and every trap of `level` out under `parent`, and a glow on every way
// out a trap crosses.
LevelPieces BuildLevelPieces(engine::Engine& engine, const content::LevelRecord& level,
                             engine::Transform& parent);

// One snake's path ("Path <index>") laid out under `parent`, with the record's values.
SnakeProperties BuildSnakePiece(engine::Engine& engine, const content::SnakeRecord& snake,
                                int index, engine::Transform& parent);

}  // namespace game
