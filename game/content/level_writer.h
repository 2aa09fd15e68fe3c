#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "game/content/level_content.h"

namespace game::content {

// A level file as the loader reads it, one snake a line, numbers rounded to what an author would
// write (two decimals for points and colours).
std::string LevelToJson(const LevelRecord& level);

// catalogue.json naming `levels` and `bossLevels` in play order.
std::string CatalogueToJson(const std::vector<std::string>& levels,
                            const std::vector<std::string>& bossLevels);

// Writes `text` to `file`, creating its folder; false with `error` set on failure.
bool WriteTextFile(const std::filesystem::path& file, const std::string& text, std::string& error);

}  // namespace game::content
