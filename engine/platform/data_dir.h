#pragma once

#include <filesystem>

namespace engine {

// Where the game keeps its files: $XDG_DATA_HOME/knotted, else ~/.local/share/knotted.
std::filesystem::path DefaultDataDir();

}  // namespace engine
