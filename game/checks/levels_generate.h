#pragma once

#include <cstdint>
#include <filesystem>
#include <ostream>

namespace game {

struct GenerateOptions {
    std::uint64_t seed = 1;
    int count = 1;
    int first = 1;  // number of the first level written
    bool boss = false;
    std::filesystem::path out;
};

// `knotted levels generate`: writes levels `first` .. `first + count - 1` of the difficulty curve
// (or those boss levels) into `out` as level001.json / boss01.json, and a catalogue.json naming
// every level file the folder then holds. Returns 0 when every level was written, 1 when one
// could not be generated or written.
int RunLevelsGenerate(const GenerateOptions& options, std::ostream& out, std::ostream& err);

}  // namespace game
