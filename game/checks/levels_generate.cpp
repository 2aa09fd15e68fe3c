/*
 * Makes a run of levels on several threads, writes them into a folder and rebuilds that folder's
 * catalogue. Every level is held in memory before the first file is written, so a level that
 * cannot be generated leaves the folder as it was. The catalogue comes last: it is built by
 * scanning the folder, which by then holds the new files beside the older ones. The number in a
 * file name decides its place in the play order.
 */
#include "game/checks/levels_generate.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <climits>
#include <cstdio>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "game/checks/report_text.h"
#include "game/content/level_loader.h"
#include "game/content/level_writer.h"
#include "game/puzzle/difficulty_curve.h"
#include "game/puzzle/level_generator.h"

namespace game {
namespace {

// The padding is a minimum width, not a limit: level 7 becomes level007.json, level 1000
// level1000.json and boss 3 boss03.json.
std::string FileName(int number, bool boss) {
    char name[32];
    std::snprintf(name, sizeof name, boss ? "boss%02d.json" : "level%03d.json", number);
    return name;
}

// The number in a generated file's name ("level1000.json" is 1000), or nothing for any other
// file.
std::optional<int> NumberIn(const std::string& name, const std::string& prefix) {
    if (name.rfind(prefix, 0) != 0 || !name.ends_with(".json")) {
        return std::nullopt;
    }
    const char* first = name.data() + prefix.size();
    // Five is the length of ".json", so for level1000.json the range is exactly "1000".
    const char* last = name.data() + name.size() - 5;
    int number = 0;
    const auto [end, error] = std::from_chars(first, last, number);
    // The digits must fill the whole range: level.json, level12a.json, level0.json and a number
    // too large for an int all give nothing, while level007.json gives 7.
    if (first == last || error != std::errc() || end != last || number < 1) {
        return std::nullopt;
    }
    return number;
}

// Play order is by number: level1000.json comes after level999.json, not after level100.json.
void SortByNumber(std::vector<std::string>& names, const std::string& prefix) {
    // A name without a number counts as INT_MAX and goes to the end; the stable sort keeps such
    // names in the order the catalogue listed them.
    std::stable_sort(names.begin(), names.end(), [&prefix](const auto& a, const auto& b) {
        return NumberIn(a, prefix).value_or(INT_MAX) < NumberIn(b, prefix).value_or(INT_MAX);
    });
    // `unique` drops only neighbours, so it has to follow the sort. level005.json, once from the
    // old catalogue and once from the folder scan, ends up as one entry.
    names.erase(std::unique(names.begin(), names.end()), names.end());
}

// Every level and boss file in `folder`, and whatever a catalogue already there lists (a
// hand-made level may bear another name), in play order.
void ListLevels(const std::filesystem::path& folder, std::vector<std::string>& levels,
                std::vector<std::string>& bosses) {
    // A catalogue that does not load adds nothing, and the scan below then supplies the whole
    // list.
    const content::CatalogueLoad found = content::LoadCatalogue(folder);
    if (found.ok()) {
        for (const auto* list : {&found.catalogue.levels, &found.catalogue.bossLevels}) {
            auto& names = list == &found.catalogue.levels ? levels : bosses;
            for (const content::LevelRecord& level : *list) {
                // Relative to the folder and with forward slashes, the form in which a file
                // directly in the folder equals the bare name the scan finds.
                names.push_back(level.file.lexically_relative(folder).generic_string());
            }
        }
    }
    // With an error code, a folder that cannot be opened gives an empty walk instead of an
    // exception.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_regular_file(ec)) {
            continue;
        }
        if (NumberIn(name, "level")) {
            levels.push_back(name);
        } else if (NumberIn(name, "boss")) {
            bosses.push_back(name);
        }
    }
    SortByNumber(levels, "level");
    SortByNumber(bosses, "boss");
}

// hardware_concurrency() may return 0 when the count is unknown, hence the 1. On 16 cores with
// nothing asked, 100 levels get 8 threads and 3 levels get 3; asking for 20 threads with 5 levels
// gives 5.
int JobsFor(int asked, int levels) {
    const int machine = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const int jobs = asked > 0 ? asked : std::min(machine, kMaxDefaultGenerateJobs);
    return std::clamp(jobs, 1, std::max(1, levels));
}

// Levels are independent (each has its own seed), so any number of threads makes the same
// levels; a failure stops the threads from starting levels after it.
std::vector<std::optional<puzzle::GeneratedLevel>> GenerateAll(const GenerateOptions& options,
                                                               int& firstFailure) {
    std::vector<std::optional<puzzle::GeneratedLevel>> made(
        static_cast<std::size_t>(options.count));
    // Hands each index to exactly one thread. As `made` has its full size from the start, threads
    // write to separate slots and need no lock.
    std::atomic<int> next{0};
    std::atomic<int> failed{INT_MAX};
    const auto work = [&] {
        // Indexes are handed out in rising order, so by the time index 5 fails, 0 to 4 are already
        // taken and still run to their end. The lowest failing index is therefore the same for any
        // number of threads.
        for (int i = next++; i < options.count && i < failed.load(); i = next++) {
            const int number = options.first + i;
            auto& slot = made[static_cast<std::size_t>(i)];
            slot = puzzle::GenerateLevel(puzzle::TargetFor(number, options.boss),
                                         puzzle::LevelSeed(options.seed, number, options.boss));
            if (!slot) {
                // Lowers `failed` to `i` unless it already holds something lower; a failed
                // exchange reloads `seen`. With failures at 9 and 4, 4 remains whichever comes
                // first.
                int seen = failed.load();
                while (i < seen && !failed.compare_exchange_weak(seen, i)) {
                }
            }
        }
    };
    std::vector<std::thread> threads;
    const int jobs = JobsFor(options.jobs, options.count);
    // Starts at 1 because the calling thread does a share of the work itself.
    for (int j = 1; j < jobs; ++j) {
        threads.emplace_back(work);
    }
    work();
    for (std::thread& t : threads) {
        t.join();
    }
    // Read after the joins, when no thread can lower it any more. INT_MAX means that every level
    // was made.
    firstFailure = failed.load();
    return made;
}

void Describe(const puzzle::GeneratedLevel& level, bool boss, const std::string& name,
              std::ostream& out) {
    const puzzle::Grade& g = level.grade;
    const puzzle::ChoiceGrade& c = level.choices;
    out << name << ": " << g.snakes << " snakes, chain " << g.longestChain << ", " << g.decoys
        << " decoys, " << g.freeAtStart << " free at start, naive waste " << Fixed(c.naiveWaste)
        << ", " << Fixed(c.coverage) << " covered, " << Fixed(c.straightShare) << " straight, "
        << c.farBlockers << " far blockers" << (level.record.traps.empty() ? "" : ", trap")
        << (level.record.walls.empty() ? "" : ", walls");
    if (boss) {
        out << ", " << level.record.totalMoves << " moves";
    }
    // `attempt` is shown one higher, so attempt 0 reads as candidate 1.
    out << " (candidate " << level.attempt + 1 << ")\n";
}

}  // namespace

int RunLevelsGenerate(const GenerateOptions& options, std::ostream& out, std::ostream& err) {
    // The last test keeps `first + i` within an int for every level. It comes after the test of
    // `count`, so the subtraction itself cannot overflow.
    if (options.out.empty() || options.count < 1 || options.first < 1 ||
        options.first > INT_MAX - options.count) {
        err << "levels generate: needs --out DIR, --count of at least 1 and --first of at least "
               "1\n";
        return 2;
    }
    int firstFailure = INT_MAX;
    const std::vector<std::optional<puzzle::GeneratedLevel>> made =
        GenerateAll(options, firstFailure);
    if (firstFailure != INT_MAX) {
        const int number = options.first + firstFailure;
        const puzzle::LevelTarget target = puzzle::TargetFor(number, options.boss);
        err << "levels generate: " << (options.boss ? "boss level " : "level ") << number << " ("
            << FileName(number, options.boss) << "): no candidate met the target of "
            << target.minSnakes << "-" << target.maxSnakes << " snakes, chain " << target.minChain
            << "-" << target.maxChain << ", naive waste " << Fixed(target.minWaste) << "-"
            << Fixed(target.maxWaste) << ", coverage " << Fixed(target.minCoverage)
            << " or more, at least " << target.minDecoys << " decoys and " << target.minFarBlockers
            << " far blockers" << (target.trap ? ", a fair trap" : "")
            << "; nothing was written, so no level number shifts\n";
        return 1;
    }
    for (int i = 0; i < options.count; ++i) {
        const int number = options.first + i;
        const std::string name = FileName(number, options.boss);
        // Every slot holds a level here, since an empty one would have set `firstFailure` and
        // ended the run above.
        const puzzle::GeneratedLevel& level = *made[static_cast<std::size_t>(i)];
        std::string error;
        if (!content::WriteTextFile(options.out / name, content::LevelFileText(level.record),
                                    error)) {
            err << "levels generate: " << error << '\n';
            // Files written before this one stay in the folder, and the catalogue is not
            // rewritten.
            return 1;
        }
        Describe(level, options.boss, name, out);
    }
    std::vector<std::string> levels;
    std::vector<std::string> bosses;
    ListLevels(options.out, levels, bosses);
    std::string error;
    if (!content::WriteTextFile(options.out / content::kCatalogueFile,
                                content::CatalogueFileText(levels, bosses), error)) {
        err << "levels generate: " << error << '\n';
        return 1;
    }
    // An empty list only earns a hint; the catalogue is already written and the result stays 0.
    // "with" and "out" join to "without --boss" when the normal levels are the ones lacking.
    for (const auto* list : {&levels, &bosses}) {
        if (list->empty()) {
            err << "levels generate: " << (options.out / content::kCatalogueFile).string()
                << " lists no " << (list == &levels ? "normal" : "boss")
                << " levels yet; the game needs at least one of each, so generate them with"
                << (list == &levels ? "out" : "") << " --boss into the same folder\n";
        }
    }
    return 0;
}

}  // namespace game
