#pragma once

#include <filesystem>
#include <string>

#include "game/content/level_content.h"
#include "game/content/level_loader.h"

namespace game::editor {

// Opens a level file for editing: as the game's loader reads it, except that a snake that does
// not fit its path is kept, for the verdict to mark and the designer to mend.
content::LevelLoad OpenLevel(const std::filesystem::path& file);

// Writes `level` as a level file the loader accepts, in the form authors write them. Refuses a
// level the loader would refuse, saying why. The file on disk is replaced only once the new one
// is complete and reads back as the same level, so a failed save never loses the old one.
bool SaveLevel(const content::LevelRecord& level, const std::filesystem::path& file,
               std::string& error);

}  // namespace game::editor
