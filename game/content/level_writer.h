#pragma once

#include <nlohmann/json.hpp>

#include "game/content/level_content.h"

namespace game::content {

// A level record in the level file format; LoadLevelFile reads it back to the same record.
// Every field is written, defaults included, so a file never depends on the reader's defaults.
nlohmann::json LevelToJson(const LevelRecord& level);

}  // namespace game::content
