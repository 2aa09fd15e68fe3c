// Quitting at any moment of a completion keeps the saved game consistent: the advanced level is
// never saved without its reward. The real executable plays a level through a scenario and is
// killed with SIGKILL at moments spread over the whole completion.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "engine/platform/pref_store.h"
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

struct Child {
    pid_t pid = -1;
    int out = -1;
};

Child Start(const fs::path& scenario, const fs::path& data) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) {
        return {};
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(pipeFds[1], STDOUT_FILENO);
        const int devnull = ::open("/dev/null", O_WRONLY);
        ::dup2(devnull, STDERR_FILENO);
        ::close(pipeFds[0]);
        const std::string dataArg = data.string();
        const std::string scenarioArg = scenario.string();
        ::execl(KNOTTED_EXE, KNOTTED_EXE, "--headless", "--quiet", "--seed", "7", "--data-dir",
                dataArg.c_str(), "--scenario", scenarioArg.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    return {pid, pipeFds[0]};
}

// Reads the child's output until the marker line; false when it ended first.
bool WaitForMarker(int fd) {
    std::string seen;
    char buf[512];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n <= 0) {
            return false;
        }
        seen.append(buf, static_cast<std::size_t>(n));
        if (seen.find(kMarker) != std::string::npos) {
            return true;
        }
    }
}

int Finish(Child& run) {
    // Drained to the end, so a child that lives on never dies of a closed pipe.
    char buf[512];
    while (::read(run.out, buf, sizeof buf) > 0) {
    }
    ::close(run.out);
    int status = 0;
    ::waitpid(run.pid, &status, 0);
    return status;
}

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

    // An uninterrupted run times the stretch from the last exit to the end.
    Child whole = Start(scenario, dir.path() / "whole");
    ASSERT_TRUE(WaitForMarker(whole.out));
    const auto from = Clock::now();
    const int status = Finish(whole);
    const double span = std::chrono::duration<double>(Clock::now() - from).count();
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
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
        Child run = Start(scenario, data);
        ASSERT_TRUE(WaitForMarker(run.out));
        std::this_thread::sleep_for(std::chrono::duration<double>(at));
        ::kill(run.pid, SIGKILL);
        Finish(run);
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
