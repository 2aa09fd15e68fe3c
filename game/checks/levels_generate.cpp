/*
 * Generates a run of numbered levels or boss levels, writes each to its own file and then rebuilds
 * the catalogue file of the output folder. Each number gets a target and a seed, and the generator
 * returns a level or nothing. A failure for one number is reported and the loop goes on. The
 * catalogue is written last, from the files found in the folder, so it also takes in levels of
 * earlier runs.
 */
#include "game/checks/levels_generate.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "game/content/level_writer.h"
#include "game/puzzle/difficulty_curve.h"
#include "game/puzzle/level_generator.h"

namespace game {
namespace {

// Pads with zeros: 7 gives "level007.json" or "boss07.json". The padding makes text order match
// number order while levels keep to three digits and bosses to two.
std::string FileName(int number, bool boss) {
    char name[32];
    std::snprintf(name, sizeof name, boss ? "boss%02d.json" : "level%03d.json", number);
    return name;
}

bool Matches(const std::string& name, const std::string& prefix) {
    // The 5 is the length of ".json", so at least one character must stand between prefix and
    // ending: "level1.json" matches, "level.json" does not.
    return name.rfind(prefix, 0) == 0 && name.size() > prefix.size() + 5 && name.ends_with(".json");
}

// Every level and boss file in `folder`, in play order.
void ListLevels(const std::filesystem::path& folder, std::vector<std::string>& levels,
                std::vector<std::string>& bosses) {
    std::error_code ec;
    // With `ec`, a folder that cannot be opened gives an empty walk instead of an exception, and
    // both lists stay empty.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_regular_file(ec)) {
            continue;
        }
        if (Matches(name, "level")) {
            levels.push_back(name);
        } else if (Matches(name, "boss")) {
            bosses.push_back(name);
        }
    }
    // Directory iteration has no set order, so the sort is what fixes the order in the catalogue.
    std::sort(levels.begin(), levels.end());
    std::sort(bosses.begin(), bosses.end());
}

}  // namespace

int RunLevelsGenerate(const GenerateOptions& options, std::ostream& out, std::ostream& err) {
    if (options.out.empty() || options.count < 1 || options.first < 1) {
        err << "levels generate: needs --out DIR, --count of at least 1 and --first of at least "
               "1\n";
        return 2;
    }
    // Stays at 1 after any failure, while later numbers are still tried.
    int status = 0;
    for (int number = options.first; number < options.first + options.count; ++number) {
        const puzzle::LevelTarget target = puzzle::TargetFor(number, options.boss);
        const std::string name = FileName(number, options.boss);
        // The seed depends on the base seed, the number and the kind, not on `first` or `count`,
        // so one level can be generated alone with the seed it has in a longer run.
        const std::uint64_t seed = puzzle::LevelSeed(options.seed, number, options.boss);
        const std::optional<puzzle::GeneratedLevel> level = puzzle::GenerateLevel(target, seed);
        if (!level) {
            err << name << ": no candidate met the target of " << target.snakes << " snakes, chain "
                << target.chain << "\n";
            status = 1;
            // Nothing is written for this number, so a file of that name from an earlier run stays
            // and is still listed below.
            continue;
        }
        std::string error;
        if (!content::WriteTextFile(options.out / name, content::LevelFileText(level->record),
                                    error)) {
            err << error << "\n";
            status = 1;
            continue;
        }
        const puzzle::Grade& g = level->grade;
        out << name << ": " << g.snakes << " snakes, chain " << g.longestChain << ", " << g.decoys
            << " decoys, " << g.freeAtStart << " free at start, mean free " << g.meanFree
            << (level->record.traps.empty() ? "" : ", trap")
            << (level->record.walls.empty() ? "" : ", walls");
        if (options.boss) {
            out << ", " << level->record.totalMoves << " moves";
        }
        // `attempt` counts from 0 and is shown from 1.
        out << " (candidate " << level->attempt + 1 << ")\n";
    }
    std::vector<std::string> levels;
    std::vector<std::string> bosses;
    // Must follow the writes, or the new files would be missing. Both kinds are listed whichever
    // was generated, so a boss run keeps the normal levels in the catalogue.
    ListLevels(options.out, levels, bosses);
    std::string error;
    if (!content::WriteTextFile(options.out / "catalogue.json",
                                content::CatalogueFileText(levels, bosses), error)) {
        err << error << "\n";
        status = 1;
    }
    return status;
}

}  // namespace game
