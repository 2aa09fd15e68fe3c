#include "game/snakes/level_pieces.h"

#include <string>

#include "engine/spline/path_spline.h"
#include "game/content/level_loader.h"
#include "game/snakes/trap.h"
#include "game/snakes/trap_template.h"

namespace game {

SnakeProperties BuildSnakePiece(engine::Engine& engine, const content::SnakeRecord& snake,
                                int index, engine::Transform& parent) {
    engine::SceneObject* o = engine.CreateObject("Path " + std::to_string(index), &parent);
    auto* path = o->AddComponent<engine::PathSpline>();
    path->SetType(snake.path.type);
    path->SetPoints(content::PathPoints(snake.path), engine::Space::World);
    SnakeProperties properties;
    properties.path = path->refAs<engine::PathSpline>();
    properties.color = snake.color;
    properties.length = snake.length;
    properties.priority = snake.priority;
    properties.minIndexForExit = snake.minIndexForExit;
    properties.canTangle = snake.canTangle;
    return properties;
}

LevelPieces BuildLevelPieces(engine::Engine& engine, const content::LevelRecord& level,
                             engine::Transform& parent) {
    LevelPieces pieces;
    for (std::size_t s = 0; s < level.snakes.size(); ++s) {
        pieces.snakes.push_back(
            BuildSnakePiece(engine, level.snakes[s], static_cast<int>(s), parent));
    }
    for (const content::TrapRecord& trap : level.traps) {
        if (Trap* live = CreateTrap(engine, trap, &parent)) {
            pieces.traps.push_back(live->refAs<Trap>());
        }
    }
    return pieces;
}

}  // namespace game
