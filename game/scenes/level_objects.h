#pragma once

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/ref.h"
#include "game/content/level_content.h"

namespace game {

class SnakeGenerator;
class SnakeLevel;

// One hidden scene object per level record ("<namePrefix>1", "<namePrefix>2", ...) with its
// SnakeLevel, a path object per snake, a collider per wall and a walking trap per trap. Level
// start shows the one it plays; a trap starts walking when its level is shown.
std::vector<engine::Ref<SnakeLevel>> BuildLevelObjects(
    engine::Engine& e, const std::vector<content::LevelRecord>& records,
    const std::string& namePrefix, bool bossLevels, SnakeGenerator* generator);

}  // namespace game
