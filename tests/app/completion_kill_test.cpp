// Quitting at any moment of a completion keeps the saved game consistent: the advanced level is
// never saved without its reward. The real executable plays a level through a scenario and is
// killed with SIGKILL at moments spread over the whole completion.

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/pref_store.h"
#include "tests/app/knotted_process.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Five snakes: 5 coins at the exits, then 150 paid with the advance to level 2.
constexpr const char* kScenario = R"(levels tests/scenarios/data/puzzle_levels
pref TangleSnakeLevel 1
scene MainMenu
click Play
wait 1.8
tap free
tap free
tap free
tap free
tap free
expect state:level.snakeExits == 5
wait 8
expect pref:Coins == 155
)";
constexpr const char* kMarker = "\"expect\":\"state:level.snakeExits == 5\"";

struct Saved {
    int level = 0;
    int coins = 0;
};

Saved ReadSaved(const fs::path& data) {
    auto store = engine::PrefStore::Open(data);
    if (!store) {
        return {-1, -1};
    }
    return {store->GetInt("TangleSnakeLevel", 1), store->GetInt("Coins", 0)};
}

TEST(CompletionKill, AKillAtAnyMomentNeverSavesTheAdvanceWithoutTheReward) {
    testing_support::TempDir dir;
    const fs::path scenario = dir.path() / "completion.scn";
    std::ofstream(scenario) << kScenario;
    ASSERT_EQ(::chdir(testing_support::SourceDir().c_str()), 0);

    auto start = [&scenario](const fs::path& data) {
        return std::make_unique<testing_support::KnottedProcess>(
            std::vector<std::string>{"--data-dir", data.string(), "--scenario", scenario.string()},
            false);
    };
    // An uninterrupted run times the stretch from the last exit to the end.
    auto whole = start(dir.path() / "whole");
    ASSERT_TRUE(whole->WaitFor(kMarker));
    const auto from = Clock::now();
    const int status = whole->Finish();
    const double span = std::chrono::duration<double>(Clock::now() - from).count();
    ASSERT_EQ(status, 0);
    const Saved done = ReadSaved(dir.path() / "whole");
    ASSERT_EQ(done.level, 2);
    ASSERT_EQ(done.coins, 155);

    // One kill in each of 12 equal slices of that stretch, at a random point within it.
    constexpr int kSlices = 12;
    std::mt19937 random(20261224);
    std::uniform_real_distribution<double> within(0.0, 1.0);
    int kills = 0;
    int advanced = 0;
    double earliest = span;
    auto killAt = [&](double at) {
        SCOPED_TRACE("killed " + std::to_string(at) + " s after the last exit");
        const fs::path data = dir.path() / ("kill" + std::to_string(kills++));
        auto run = start(data);
        ASSERT_TRUE(run->WaitFor(kMarker));
        std::this_thread::sleep_for(std::chrono::duration<double>(at));
        run->Kill();
        run->Finish();
        earliest = std::min(earliest, at);
        const Saved saved = ReadSaved(data);
        if (saved.level == 2) {
            ++advanced;
            EXPECT_EQ(saved.coins, 155);
        } else {
            EXPECT_EQ(saved.level, 1);
            EXPECT_EQ(saved.coins, 5);
        }
    };
    for (int slice = 0; slice < kSlices; ++slice) {
        killAt(span * (slice + within(random)) / kSlices);
    }
    // A loaded machine can shift the save against the uninterrupted run's timing: kills closer to
    // the last exit (or past the end) until both sides of the advance have been seen.
    for (int extra = 0; extra < kSlices && (advanced == 0 || advanced == kills); ++extra) {
        killAt(advanced == 0 ? span * (2 + extra) : earliest / 4);
    }
    // The kills covered both sides of the advance.
    EXPECT_GT(advanced, 0);
    EXPECT_LT(advanced, kills);
}

}  // namespace
