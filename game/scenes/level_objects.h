#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/ref.h"
#include "game/content/level_content.h"

namespace game {

class SnakeGenerator;
class SnakeLevel;

// One hidden scene object per level of `records` ("<namePrefix>1", "<namePrefix>2", ...) with its
// SnakeLevel. A level's record is read, and its path object per snake, collider per wall and
// walking trap per trap are laid out, only when level start first shows it; a trap starts
// walking when its level is shown. The levels hold on to `records` for that, shared rather than
// copied. A level whose file is refused then is logged ("levels: FILE: FIELD: reason") and
// handed to `onRefused`, and stays empty.
std::vector<engine::Ref<SnakeLevel>> BuildLevelObjects(
    engine::Engine& e, std::shared_ptr<const content::LevelList> records,
    const std::string& namePrefix, bool bossLevels, SnakeGenerator* generator,
    std::function<void(engine::Engine&, const std::string&)> onRefused = {});

}  // namespace game
