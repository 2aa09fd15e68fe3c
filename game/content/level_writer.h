#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/content/level_content.h"

namespace game::content {

// A level record in the level file format; LoadLevelFile reads it back to the same record.
// Every field is written, defaults included, so a file never depends on the reader's defaults.
nlohmann::json LevelToJson(const LevelRecord& level);

// A level file as an author writes one, for content that people read and review: one snake a
// line, numbers rounded to two decimals (points and colours), fields at their defaults left out.
std::string LevelFileText(const LevelRecord& level);

// catalogue.json naming `levels` and `bossLevels` in play order.
std::string CatalogueFileText(const std::vector<std::string>& levels,
                              const std::vector<std::string>& bossLevels);

// Writes `text` to `file`, creating its folder; false with `error` set on failure.
bool WriteTextFile(const std::filesystem::path& file, const std::string& contents,
                   std::string& error);

}  // namespace game::content
