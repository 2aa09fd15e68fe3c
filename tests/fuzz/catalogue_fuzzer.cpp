// Any bytes as catalogue.json beside two good level files: refused with reasons, or read, its
// lists written back as file names and read to the same levels in the same order.

#include <nlohmann/json.hpp>

#include "game/content/level_loader.h"
#include "game/content/level_writer.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

using game::content::LevelRecord;

// The static is set up on the first call only, so the two level files are written once per process
// and reused by each input. Only the catalogue file beside them changes.
const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
        const auto dir = fuzz::Scratch() / "levels";
        std::filesystem::create_directories(dir);
        LevelRecord level;
        level.snakes.resize(1);
        level.snakes[0].path.points = {{0.0f, -6.0f}, {0.0f, 6.0f}};
        level.snakes[0].length = 3;
        fuzz::WriteFile(dir / "level001.json", game::content::LevelToJson(level).dump());
        // The second level differs from the first in content as well as in name.
        level.totalMoves = 4;
        level.snakes[0].priority = 2;
        fuzz::WriteFile(dir / "boss01.json", game::content::LevelToJson(level).dump());
        return dir;
    }();
    return folder;
}

nlohmann::json Names(const game::content::LevelList& levels) {
    nlohmann::json names = nlohmann::json::array();
    for (const LevelRecord& level : levels) {
        // Loaded records carry a path that includes the folder. It is taken off again, with
        // forward slashes, to give names a catalogue can hold.
        names.push_back(level.file.lexically_relative(Folder()).generic_string());
    }
    return names;
}

// The same file may be named "a.json" or "./a.json"; the record is what counts.
std::vector<LevelRecord> Normalised(const game::content::LevelList& list) {
    // Works on a copy, so the loaded list keeps its paths as they were read.
    std::vector<LevelRecord> levels(list.begin(), list.end());
    for (LevelRecord& level : levels) {
        level.file = level.file.lexically_normal();
    }
    return levels;
}

}  // namespace

// Runs many times in one process, so the catalogue left by the previous input is overwritten
// before anything is loaded.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto file = Folder() / game::content::kCatalogueFile;
    fuzz::WriteFile(file, fuzz::Bytes(data, size));
    const auto first = game::content::LoadCatalogue(Folder());
    if (!first.ok()) {
        // Refusal is all or nothing: entries read before the error must not remain in either list.
        FUZZ_REQUIRE(first.catalogue.levels.empty() && first.catalogue.bossLevels.empty(),
                     "a refused catalogue kept levels");
        return 0;
    }
    // Only the two lists are written back, so anything else the input held is absent from the
    // second read.
    const nlohmann::json written = {{"levels", Names(first.catalogue.levels)},
                                    {"bossLevels", Names(first.catalogue.bossLevels)}};
    fuzz::WriteFile(file, written.dump());
    const auto second = game::content::LoadCatalogue(Folder());
    // FUZZ_REQUIRE evaluates its message only when the condition fails, so front() is not called
    // on the empty errors of a good load.
    FUZZ_REQUIRE(second.ok(), second.errors.front());
    FUZZ_REQUIRE(Normalised(second.catalogue.levels) == Normalised(first.catalogue.levels),
                 "levels differ after the round trip");
    FUZZ_REQUIRE(Normalised(second.catalogue.bossLevels) == Normalised(first.catalogue.bossLevels),
                 "boss levels differ after the round trip");
    return 0;
}
