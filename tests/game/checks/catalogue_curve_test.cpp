// The shipped catalogue as `knotted levels stats --json` grades it: enough levels, every one
// clearable, difficulty rising chapter by chapter with breathers, boss budgets of a tenth of the
// snakes, and traps and walls where the curve puts them.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/puzzle/chapters.h"
#include "game/puzzle/difficulty_curve.h"
#include "tests/support/temp_dir.h"

namespace {

struct LevelStats {
    int number = 0;
    bool boss = false;
    int snakes = 0;
    int minTaps = 0;
    int freeAtStart = 0;
    int longestChain = 0;
    int decoys = 0;
    double meanFree = 0.0;
    double straightShare = 0.0;
    double coverage = 0.0;
    double naiveWaste = 0.0;
    int traps = 0;
    int walls = 0;
    int budget = 0;
    bool solvable = false;
};

struct Catalogue {
    std::vector<LevelStats> levels;
    std::vector<LevelStats> bosses;
};

Catalogue ReadStats() {
    const std::string command = std::string(KNOTTED_BINARY) +
                                " --quiet levels stats --json --levels " +
                                (testing_support::SourceDir() / "content/levels").string();
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    Catalogue catalogue;
    if (!pipe) {
        ADD_FAILURE() << "cannot run " << command;
        return catalogue;
    }
    std::string line;
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe.get())) {
        line += buffer.data();
        if (line.empty() || line.back() != '\n') {
            continue;
        }
        const nlohmann::json j = nlohmann::json::parse(line);
        line.clear();
        LevelStats s;
        s.number = j.at("number");
        s.boss = j.at("boss");
        s.snakes = j.at("snakes");
        s.minTaps = j.at("minTaps");
        s.freeAtStart = j.at("freeAtStart");
        s.longestChain = j.at("longestChain");
        s.decoys = j.at("decoys");
        s.meanFree = j.at("meanFree");
        s.straightShare = j.at("straightShare");
        s.coverage = j.at("coverage");
        s.naiveWaste = j.at("naiveWaste");
        s.traps = j.at("traps");
        s.walls = j.at("walls");
        s.budget = j.at("budget");
        s.solvable = j.at("solvable");
        (s.boss ? catalogue.bosses : catalogue.levels).push_back(s);
    }
    return catalogue;
}

class ShippedCatalogue : public testing::Test {
  protected:
    static void SetUpTestSuite() { stats_ = new Catalogue(ReadStats()); }
    static void TearDownTestSuite() {
        delete stats_;
        stats_ = nullptr;
    }
    static const Catalogue& stats() { return *stats_; }

    // Levels `first` to `last`, counted from 1.
    static std::vector<LevelStats> Band(int first, int last) {
        return {stats().levels.begin() + (first - 1), stats().levels.begin() + last};
    }

  private:
    static inline Catalogue* stats_ = nullptr;
};

TEST_F(ShippedCatalogue, HoldsTwoHundredLevelsAndTwentyBossLevelsEveryOneClearable) {
    ASSERT_GE(stats().levels.size(), 200u);
    ASSERT_GE(stats().bosses.size(), 20u);
    for (const auto* list : {&stats().levels, &stats().bosses}) {
        for (const LevelStats& s : *list) {
            EXPECT_TRUE(s.solvable) << (s.boss ? "boss " : "level ") << s.number;
            // Each snake leaves at one tap, so no level asks for more or fewer.
            EXPECT_EQ(s.minTaps, s.snakes) << (s.boss ? "boss " : "level ") << s.number;
            EXPECT_LE(s.snakes, 28) << (s.boss ? "boss " : "level ") << s.number;
        }
    }
}

// The levels drawn by hand: three that teach the game and the first level of each chapter with a
// twist of its own, smaller than the generated ones around them.
bool HandMade(int number) {
    constexpr std::array<int, 12> kHandMade{1, 2, 3, 21, 41, 61, 81, 101, 121, 141, 161, 181};
    return std::find(kHandMade.begin(), kHandMade.end(), number) != kHandMade.end();
}

double Mean(const std::vector<LevelStats>& levels, double LevelStats::*field) {
    double total = 0.0;
    for (const LevelStats& s : levels) {
        total += s.*field;
    }
    return total / static_cast<double>(levels.size());
}

// Chapter by chapter: snakes in the chapter's range, at most half of them straight from level 41,
// and a careless player's refused taps and the covered board rising from one chapter to the next,
// with breathers inside each.
TEST_F(ShippedCatalogue, RisesChapterByChapterInRefusedTapsWithBreathers) {
    ASSERT_GE(stats().levels.size(), 200u);
    // The teaching levels: one snake under another by level 3.
    EXPECT_GE(stats().levels[2].longestChain, 2);
    double previousWaste = -1.0;
    for (int first = 1; first <= 181; first += game::puzzle::kChapterLevels) {
        const int last = first + game::puzzle::kChapterLevels - 1;
        SCOPED_TRACE("levels " + std::to_string(first) + " to " + std::to_string(last));
        const game::puzzle::DifficultyBand band = game::puzzle::BandFor(first);
        const std::vector<LevelStats> chapter = Band(first, last);
        for (const LevelStats& s : chapter) {
            if (HandMade(s.number)) {
                continue;
            }
            EXPECT_GE(s.snakes, band.minSnakes) << "level " << s.number;
            EXPECT_LE(s.snakes, band.maxSnakes) << "level " << s.number;
            // The generator may widen a level's window by half before it gives up.
            EXPECT_LE(s.naiveWaste, band.maxWaste * 1.5) << "level " << s.number;
            EXPECT_LE(s.longestChain, s.snakes) << "level " << s.number;
            if (s.number >= 41) {
                EXPECT_LE(s.straightShare, 0.5) << "level " << s.number;
            }
        }
        const double waste = Mean(chapter, &LevelStats::naiveWaste);
        EXPECT_GE(waste, previousWaste);
        previousWaste = waste;
        if (first > 1) {
            int breathers = 0;
            for (int n = first + 1; n <= last; ++n) {
                breathers += stats().levels[n - 1].snakes + 2 <= stats().levels[n - 2].snakes;
            }
            EXPECT_GT(breathers, 0);
        }
    }
    EXPECT_GT(Mean(Band(181, 200), &LevelStats::naiveWaste),
              Mean(Band(1, 20), &LevelStats::naiveWaste) + 0.4);
    EXPECT_GT(Mean(Band(181, 200), &LevelStats::coverage),
              Mean(Band(1, 20), &LevelStats::coverage) + 0.05);
    // Decoys are common from the decoy chapter on.
    int withDecoys = 0;
    for (const LevelStats& s : Band(21, 200)) {
        withDecoys += s.decoys > 0;
    }
    EXPECT_GE(withDecoys, 180 * 3 / 4);
}

TEST_F(ShippedCatalogue, BossBudgetsSpareATenthOfTheSnakesAndAtLeastOneMove) {
    ASSERT_GE(stats().bosses.size(), 20u);
    for (const LevelStats& s : stats().bosses) {
        EXPECT_EQ(s.budget, game::puzzle::BossBudget(s.minTaps, s.snakes)) << "boss " << s.number;
        EXPECT_GE(s.budget - s.minTaps, 1) << "boss " << s.number;
    }
}

TEST_F(ShippedCatalogue, TrapsFromLevelElevenAndInTheTrapChapterWallsInTheWallChapter) {
    ASSERT_GE(stats().levels.size(), 200u);
    for (const LevelStats& s : Band(1, 10)) {
        EXPECT_EQ(s.traps, 0) << "level " << s.number;
    }
    EXPECT_GT(stats().levels[10].traps, 0) << "the trap hint comes with level 11";
    int trapChapter = 0;
    for (const LevelStats& s : Band(61, 80)) {
        trapChapter += s.traps > 0;
    }
    EXPECT_GE(trapChapter, 10);
    for (const LevelStats& s : Band(81, 100)) {
        EXPECT_GT(s.walls, 0) << "level " << s.number;
    }
    for (const LevelStats& s : Band(1, 80)) {
        EXPECT_EQ(s.walls, 0) << "level " << s.number;
    }
    int laterTraps = 0;
    int laterWalls = 0;
    for (const LevelStats& s : Band(101, 200)) {
        laterTraps += s.traps > 0;
        laterWalls += s.walls > 0;
    }
    EXPECT_GE(laterTraps, 100 / 5);
    EXPECT_GE(laterWalls, 100 / 5);
    for (const LevelStats& s : stats().bosses) {
        EXPECT_EQ(s.traps, 0) << "boss " << s.number;
    }
}

}  // namespace
