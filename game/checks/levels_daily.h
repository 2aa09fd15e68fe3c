#pragma once

#include <filesystem>
#include <ostream>
#include <string>

namespace game {

// `knotted levels daily DATE --out FILE`: writes the daily puzzle of DATE (YYYY-MM-DD) as a level
// file, the same bytes on every build. Returns 0 when written, 1 when no level could be made or
// the file could not be written, 2 for a DATE that is no date.
int RunLevelsDaily(const std::string& date, const std::filesystem::path& file, std::ostream& out,
                   std::ostream& err);

}  // namespace game
