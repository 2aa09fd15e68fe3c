#include "engine/platform/data_dir.h"

#include <cstdlib>

namespace engine {

std::filesystem::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') {
        return std::filesystem::path(xdg) / "knotted";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / "knotted";
    }
    return std::filesystem::temp_directory_path() / "knotted";
}

}  // namespace engine
