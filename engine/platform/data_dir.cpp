/*
 * Picks the per-user data folder from the environment, falling back to the temporary folder; it
 * only builds the path and creates nothing.
 */
#include "engine/platform/data_dir.h"

#include <cstdlib>
#include <system_error>

#include "engine/core/log.h"

namespace engine {

std::filesystem::path DefaultDataDir() {
    // A relative XDG_DATA_HOME is ignored, since it would depend on the working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') {
        return std::filesystem::path(xdg) / "knotted";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / "knotted";
    }
    std::error_code ec;
    const auto temp = std::filesystem::temp_directory_path(ec);
    if (ec) {
        Log::Error("data folder: neither HOME nor a temporary folder can be used (" + ec.message() +
                   ")");
        // Callers must handle an empty path.
        return {};
    }
    return temp / "knotted";
}

}  // namespace engine
