// The data folder as the real game meets it: a second copy of the game on it, special files
// where the game's files belong, a folder the player cannot write.

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/pref_store.h"
#include "tests/app/knotted_process.h"
#include "tests/support/environment_faults.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::KnottedProcess;
using testing_support::TempDir;

// Into play and an ad's revenue, so every file of the folder is written at least once.
constexpr const char* kPlay = R"(scene MainMenu
wait 0.5
expect state:scene == MainMenu
click Play
wait 2
ad revenue banner 0.01
wait 0.5
expect state:scene == GamePlay
)";

fs::path WriteScenario(const fs::path& dir, const std::string& text) {
    const fs::path file = dir / "run.scn";
    std::ofstream(file) << text;
    return file;
}

std::vector<std::string> Args(const fs::path& data, const fs::path& scenario) {
    return {"--data-dir", data.string(), "--scenario", scenario.string()};
}

class DataFolderTest : public testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(::chdir(testing_support::SourceDir().c_str()), 0); }
};

TEST_F(DataFolderTest, ASecondCopyOnTheSameFolderSaysSoAndDoesNotStart) {
    TempDir dir;
    const fs::path data = dir.path() / "data";
    // A long stay in play, held still (the folder locked) while the second copy tries.
    const fs::path first = WriteScenario(dir.path(), std::string(kPlay) + "wait 600\n");
    KnottedProcess running(Args(data, first), false);
    ASSERT_TRUE(running.WaitFor("\"expect\":\"state:scene == GamePlay\""));
    running.Pause();

    TempDir other;
    KnottedProcess second(Args(data, WriteScenario(other.path(), kPlay)), true);
    EXPECT_EQ(second.Finish(60), 3);
    EXPECT_NE(second.output().find("another copy of the game is using the data folder"),
              std::string::npos)
        << second.output();
    EXPECT_EQ(second.output().find("\"expect\""), std::string::npos);  // it never played

    running.Resume();
    running.Kill();
    running.Finish();
    // However the first went, the folder is free again.
    TempDir third;
    KnottedProcess after(Args(data, WriteScenario(third.path(), kPlay)), false);
    EXPECT_EQ(after.Finish(), 0) << after.output();
}

// A FIFO in place of one of the game's files would block the game the moment it opened it.
TEST_F(DataFolderTest, SpecialFilesInTheDataFolderNeverHoldUpTheGame) {
    struct Case {
        const char* name;
        bool saves;  // whether progress is still saved, so no notice is shown
    };
    const Case cases[] = {
        {engine::PrefStore::kFileName, false},
        {engine::PrefStore::kBackupName, true},
        {"analytics.jsonl", true},
        {"ad_revenue.jsonl", true},
        {"knotted.lock", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path data = dir.path() / "data";
        fs::create_directory(data);
        ASSERT_EQ(::mkfifo((data / c.name).c_str(), 0600), 0);
        const std::string notice = c.saves ? "false" : "true";
        std::string scenario =
            std::string(kPlay) + "expect active:savingNotice == " + notice + "\n";
        if (!c.saves) {
            // Said once: the notice goes by itself and does not come back in the next scene.
            scenario +=
                "expect text:savingNoticeText == Progress can't be saved right now\n"
                "wait 6\nexpect active:savingNotice == false\n"
                "click pauseBtn\nclick MainMenu\nwait 1\n"
                "expect active:savingNotice == false\n";
        }
        KnottedProcess run(Args(data, WriteScenario(dir.path(), scenario)), false);
        EXPECT_EQ(run.Finish(90), 0) << run.output();
        EXPECT_EQ(fs::symlink_status(data / c.name).type(), fs::file_type::fifo);
    }
}

TEST_F(DataFolderTest, AReadOnlyFolderPlaysWithWhatItHoldsAndSaysSoOnce) {
    TempDir dir;
    const fs::path data = dir.path() / "data";
    {
        auto store = engine::PrefStore::Open(data);
        store->SetInt("Coins", 621);
        store->SetInt("TangleSnakeLevel", 20);
    }
    const fs::path scenario = WriteScenario(dir.path(), R"(scene MainMenu
wait 0.5
expect pref:Coins == 621
expect active:savingNotice == true
pref Coins 700
expect pref:Coins == 700
)");
    testing_support::HandOver(dir.path());
    const int child = testing_support::RunAsPlayer(
        [&] {
            ::chmod(data.c_str(), 0500);
            KnottedProcess run(Args(data, scenario), false);
            const int status = run.Finish(90);
            ::chmod(data.c_str(), 0700);
            if (status != 0) {
                std::fprintf(stderr, "%s\n", run.output().c_str());
            }
            return status;
        },
        120);
    EXPECT_EQ(child, 0);
    EXPECT_EQ(engine::PrefStore::Open(data)->GetInt("Coins", 0), 621);
}

}  // namespace
