#pragma once

#include <filesystem>
#include <ostream>

namespace game {

// `knotted levels solve FILE`: prints a shortest clearing order of one level file (snake
// indexes in build order) or why there is none, and the move budget's verdict when the file
// carries one. Returns 0 when the level can be cleared, 1 when not, 2 when the file is refused.
int RunLevelsSolve(const std::filesystem::path& file, std::ostream& out, std::ostream& err);

// `knotted levels stats`: one line per level of the catalogue in `levelsDir` with the solver's
// grading measures; with `json` one JSON object a line. Returns 0, or 2 when the catalogue is
// refused.
int RunLevelsStats(const std::filesystem::path& levelsDir, bool json, std::ostream& out,
                   std::ostream& err);

}  // namespace game
