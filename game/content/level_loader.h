#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/spline/spline_point.h"
#include "game/content/level_content.h"

namespace game::content {

inline constexpr const char* kCatalogueFile = "catalogue.json";

struct LevelLoad {
    std::optional<LevelRecord> level;
    std::string error;  // "FILE: FIELD: reason" when refused
};

// The control points of a level path on the board (y = 0), as the live path and the loader's
// length check both use them.
std::vector<engine::SplinePoint> PathPoints(const PathRecord& record);

// Why a snake cannot lie on its path, as the loader refuses it: the exit index needs a point
// after it, and the path must be as long as the body. `field` is the snake's field at fault
// ("minIndexForExit", "path"). Nothing when the snake fits.
struct SnakeFault {
    std::string field;
    std::string reason;
};
std::optional<SnakeFault> CheckSnakeFit(const SnakeRecord& snake);

// Whether a snake that does not fit its path refuses the file. The game refuses it; the level
// editor keeps it, so that a designer can open the file and mend it.
enum class SnakeFitRule { Refuse, Keep };

// Reads one level file. A file that breaks the format is refused with its path, the field and
// the reason; nothing here throws.
LevelLoad LoadLevelFile(const std::filesystem::path& file, SnakeFitRule fit = SnakeFitRule::Refuse);

struct CatalogueLoad {
    Catalogue catalogue;
    std::vector<std::string> errors;  // one line per refused file

    bool ok() const { return errors.empty(); }
};

// How much of a catalogue to read up front.
enum class CatalogueRead {
    Everything,  // every level file it names, refused as a whole when any of them is broken
    Index,       // the list and that each file is there; a level's file is read when first asked
};

// Reads `folder`/catalogue.json and the level files it names (relative to `folder`). The
// catalogue is refused as a whole when a list is empty or names something that is not a file
// there (or, reading everything, any file is broken), so level numbers never shift because one
// file was skipped.
CatalogueLoad LoadCatalogue(const std::filesystem::path& folder,
                            CatalogueRead read = CatalogueRead::Everything);

}  // namespace game::content
