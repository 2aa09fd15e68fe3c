// The shipped catalogue as `knotted levels stats --json` grades it: enough levels, every one
// clearable, difficulty rising band by band with breathers, boss budgets that tighten, and traps
// and walls where the curve puts them.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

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

// The bands of the curve: how many snakes and how long the longest chain of waiting.
struct CurveBand {
    int first;
    int last;
    int minSnakes;
    int maxSnakes;
    int minChain;
    int maxChain;
};

constexpr CurveBand kBands[] = {
    {1, 3, 1, 3, 1, 3},        // teaching
    {4, 20, 4, 8, 1, 2},       // gentle
    {21, 60, 8, 14, 3, 4},     //
    {61, 120, 12, 20, 4, 6},   //
    {121, 200, 16, 28, 5, 8},  // crowded, few free snakes at a time
};

double MeanSnakes(const std::vector<LevelStats>& levels) {
    double total = 0.0;
    for (const LevelStats& s : levels) {
        total += s.snakes;
    }
    return total / static_cast<double>(levels.size());
}

double MeanFreeShare(const std::vector<LevelStats>& levels) {
    double total = 0.0;
    for (const LevelStats& s : levels) {
        total += s.meanFree / s.snakes;
    }
    return total / static_cast<double>(levels.size());
}

TEST_F(ShippedCatalogue, RisesBandByBandWithBreathers) {
    ASSERT_GE(stats().levels.size(), 200u);
    for (const CurveBand& band : kBands) {
        for (const LevelStats& s : Band(band.first, band.last)) {
            EXPECT_GE(s.snakes, band.minSnakes) << "level " << s.number;
            EXPECT_LE(s.snakes, band.maxSnakes) << "level " << s.number;
            EXPECT_GE(s.longestChain, band.minChain) << "level " << s.number;
            EXPECT_LE(s.longestChain, band.maxChain) << "level " << s.number;
        }
    }
    // The teaching levels: one snake under another by level 3.
    EXPECT_GE(stats().levels[2].longestChain, 2);
    // The first decoy (a top snake whose way is blocked) comes by level 8, and decoys are common
    // from level 21 on.
    int decoyBy8 = 0;
    for (const LevelStats& s : Band(4, 8)) {
        decoyBy8 += s.decoys > 0 ? 1 : 0;
    }
    EXPECT_GT(decoyBy8, 0);
    for (const LevelStats& s : Band(21, 200)) {
        EXPECT_GT(s.decoys, 0) << "level " << s.number;
    }
    // The moving mean over ten levels never falls from one decade to the next, and a breather
    // (a level at least two snakes lighter than the one before) comes now and then.
    for (int first = 1; first + 19 <= 200; first += 10) {
        EXPECT_LE(MeanSnakes(Band(first, first + 9)), MeanSnakes(Band(first + 10, first + 19)))
            << "levels " << first << " to " << first + 19;
    }
    for (const CurveBand& band : kBands) {
        if (band.first < 21) {
            continue;
        }
        int breathers = 0;
        for (int n = band.first + 1; n <= band.last; ++n) {
            breathers += stats().levels[n - 1].snakes + 2 <= stats().levels[n - 2].snakes ? 1 : 0;
        }
        EXPECT_GT(breathers, 0) << "levels " << band.first << " to " << band.last;
    }
    // Fewer of the snakes on the board are free at each step of the hardest band.
    EXPECT_LT(MeanFreeShare(Band(121, 200)), MeanFreeShare(Band(21, 60)));
}

TEST_F(ShippedCatalogue, BossBudgetsLeaveThreeSpareMovesAtFirstAndOneAtTheTwentieth) {
    ASSERT_GE(stats().bosses.size(), 20u);
    int previousSlack = 3;
    for (const LevelStats& s : stats().bosses) {
        const int slack = s.budget - s.minTaps;
        EXPECT_GE(slack, 1) << "boss " << s.number;
        EXPECT_LE(slack, previousSlack) << "boss " << s.number;
        previousSlack = slack;
    }
    EXPECT_EQ(stats().bosses.front().budget - stats().bosses.front().minTaps, 3);
    EXPECT_EQ(stats().bosses[19].budget - stats().bosses[19].minTaps, 1);
}

TEST_F(ShippedCatalogue, TrapsFromLevelElevenAboutOneLevelInFiveWallsLater) {
    ASSERT_GE(stats().levels.size(), 200u);
    for (const LevelStats& s : Band(1, 10)) {
        EXPECT_EQ(s.traps, 0) << "level " << s.number;
    }
    EXPECT_GT(stats().levels[10].traps, 0) << "the trap hint comes with level 11";
    int trapLevels = 0;
    int wallLevels = 0;
    for (const LevelStats& s : Band(11, 200)) {
        trapLevels += s.traps > 0 ? 1 : 0;
        wallLevels += s.walls > 0 ? 1 : 0;
    }
    EXPECT_GE(trapLevels, 190 * 15 / 100);
    EXPECT_LE(trapLevels, 190 * 25 / 100);
    EXPECT_GT(wallLevels, 0);
    for (const LevelStats& s : Band(1, 40)) {
        EXPECT_EQ(s.walls, 0) << "level " << s.number;
    }
    for (const LevelStats& s : stats().bosses) {
        EXPECT_EQ(s.traps, 0) << "boss " << s.number;
    }
}

}  // namespace
