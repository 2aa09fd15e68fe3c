/*
 * Opens and saves level files for the editor. A save writes a temporary file beside the target,
 * loads it back, compares it with the rounded level and only then renames it over the target.
 */
#include "game/editor/level_file.h"

#include <system_error>

#include "game/content/level_writer.h"
#include "game/editor/level_edit.h"
#include "game/editor/level_verdict.h"

namespace game::editor {

content::LevelLoad OpenLevel(const std::filesystem::path& file) {
    return content::LoadLevelFile(file, content::SnakeFitRule::Keep);
}

bool SaveLevel(const content::LevelRecord& level, const std::filesystem::path& file,
               std::string& error) {
    if (const std::string why = WhyNotLoadable(level); !why.empty()) {
        error = file.string() + ": not saved, " + why;
        return false;
    }
    std::filesystem::path partial = file;
    // Kept in the target's own folder, so the rename stays within one file system.
    partial += ".saving";
    if (!content::WriteTextFile(partial, content::LevelFileText(level), error)) {
        return false;
    }
    const content::LevelLoad check = content::LoadLevelFile(partial);
    content::LevelRecord expected = RoundedAsFiles(level);
    // Records compare their file as well, so the expected one must name the path just loaded.
    expected.file = partial;
    std::error_code ec;
    if (!check.level || !(*check.level == expected)) {
        std::filesystem::remove(partial, ec);
        error =
            file.string() + ": not saved, " +
            (check.level ? std::string("the file would not read back as this level") : check.error);
        return false;
    }
    std::filesystem::rename(partial, file, ec);
    if (ec) {
        // The message is read first, because remove overwrites `ec`.
        error = file.string() + ": not saved, " + ec.message();
        std::filesystem::remove(partial, ec);
        return false;
    }
    return true;
}

}  // namespace game::editor
