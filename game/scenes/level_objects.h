#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/ref.h"
#include "game/content/level_content.h"

namespace game {

class SnakeGenerator;
class SnakeLevel;

// One hidden scene object per level record ("<namePrefix>1", "<namePrefix>2", ...) with its
// SnakeLevel. A level's path object per snake, collider per wall and walking trap per trap are
// laid out only when level start first shows it; a trap starts walking when its level is shown.
// The levels hold on to `records` for that, shared rather than copied.
std::vector<engine::Ref<SnakeLevel>> BuildLevelObjects(
    engine::Engine& e, std::shared_ptr<const std::vector<content::LevelRecord>> records,
    const std::string& namePrefix, bool bossLevels, SnakeGenerator* generator);

}  // namespace game
