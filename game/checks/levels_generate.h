#pragma once

#include <cstdint>
#include <filesystem>
#include <ostream>

namespace game {

// Without --jobs, one thread a core up to this many.
inline constexpr int kMaxDefaultGenerateJobs = 8;

struct GenerateOptions {
    std::uint64_t seed = 1;
    int count = 1;
    int first = 1;  // number of the first level written
    bool boss = false;
    int jobs = 0;  // threads; 0: one a core, up to kMaxDefaultGenerateJobs
    std::filesystem::path out;
};

// `knotted levels generate`: writes levels `first` .. `first + count - 1` of the difficulty curve
// (or those boss levels) into `out` as level001.json / boss01.json, and a catalogue.json naming
// every level file the folder then holds (and every one its catalogue already named) in order of
// their numbers. The files are the same whatever `jobs` is. Returns 0 when every level was
// written; 1, having written nothing, when a level could not be generated (the error names it and
// its target), or when a file could not be written.
int RunLevelsGenerate(const GenerateOptions& options, std::ostream& out, std::ostream& err);

}  // namespace game
