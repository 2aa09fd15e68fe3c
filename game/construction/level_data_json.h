#pragma once

#include <string>
#include <string_view>

#include "game/construction/level_data.h"

namespace game {

// The JSON form of a data asset: `isSaving`, then the three record arrays, each record
// as `position` {x, y, z}, `bonesIndexes`, `weights`.
// `indent` spaces per level; a negative indent writes it all on one line.
std::string LevelDataToJson(const LevelData& data, int indent = 2);

// Reads that form back. On failure returns false and says in `error` which member is wrong and
// why; `out` is left untouched then.
bool LevelDataFromJson(std::string_view text, LevelData& out, std::string& error);

}  // namespace game
