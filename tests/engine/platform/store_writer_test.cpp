// The store's disk writer: what waits, in what order it lands, and where its work runs.

#include <sys/stat.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <map>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/platform/folder_entries.h"
#include "engine/platform/pending_writes.h"
#include "engine/platform/pref_store.h"
#include "tests/support/environment_faults.h"
#include "tests/support/other_program.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wal_header.h"

namespace {

namespace fs = std::filesystem;
using engine::DiskWork;
using engine::PendingWrites;
using engine::PrefStore;
using testing_support::OtherProgram;
using testing_support::TempDir;

TEST(PendingWritesTest, LaterWritesWinAndAFailedCommitIsTriedAgainWhole) {
    using Found = std::optional<std::optional<int>>;
    const Found deleted{std::in_place};
    PendingWrites pending;
    EXPECT_TRUE(pending.empty());
    pending.Add({{"Coins", 5}, {"TangleSnakeLevel", 2}});
    pending.Add({{"Coins", 6}, {"Skin3", std::nullopt}});
    EXPECT_EQ(pending.Find("Coins"), Found(6));
    EXPECT_EQ(pending.Find("Skin3"), deleted);
    EXPECT_EQ(pending.Find("BG1"), std::nullopt);

    const PendingWrites::Batch first = pending.TakeForCommit();
    EXPECT_EQ(first.size(), 3u);
    // Written while the first commit runs: it must win over the batch being committed.
    pending.Add({{"Coins", 7}});
    EXPECT_EQ(pending.Find("Coins"), Found(7));
    std::map<std::string, int> values{{"Coins", 1}, {"Skin3", 1}, {"BG1", 1}};
    pending.ApplyTo(values);
    EXPECT_EQ(values,
              (std::map<std::string, int>{{"BG1", 1}, {"Coins", 7}, {"TangleSnakeLevel", 2}}));

    // The first commit failed: the retry carries it whole, with what came after.
    const PendingWrites::Batch retry = pending.TakeForCommit();
    EXPECT_EQ(retry.size(), 3u);
    EXPECT_EQ(retry.at("Coins"), 7);
    EXPECT_EQ(retry.at("TangleSnakeLevel"), 2);
    pending.Committed();
    EXPECT_TRUE(pending.empty());
}

TEST(FolderEntriesTest, FreeNamesAreBoundedAndStopAtAnyErrorButExists) {
    TempDir dir;
    const fs::path file = dir.path() / "prefs.db";
    const auto first = engine::FreeName(file, "corrupt");
    ASSERT_TRUE(first);
    std::ofstream(*first) << "x";
    const auto second = engine::FreeName(file, "corrupt");
    ASSERT_TRUE(second);
    EXPECT_NE(*first, *second);

    const fs::path closed = dir.path() / "closed";
    fs::create_directory(closed);
    testing_support::HandOver(dir.path());
    const int child = testing_support::RunAsPlayer(
        [&] {
            ::chmod(closed.c_str(), 0600);  // no search: every name answers "permission denied"
            const bool none = !engine::FreeName(closed / "prefs.db", "corrupt");
            ::chmod(closed.c_str(), 0700);
            return none ? 0 : 1;
        },
        10);
    EXPECT_EQ(child, 0) << "-1: it looked for ever";
}

// Where a build has no threads, the same work runs when the frame ends, never inside a write.
TEST(StoreWriterTest, WithoutAThreadTheWorkRunsAtTheEndOfAFrame) {
    TempDir dir;
    auto store = PrefStore::Open(dir.path(), DiskWork::EndOfFrame);
    ASSERT_NE(store, nullptr);
    const fs::path backup = dir.path() / PrefStore::kBackupName;
    EXPECT_FALSE(fs::exists(backup));  // asked for at open, not yet made
    store->RunDiskWork();
    EXPECT_TRUE(fs::exists(backup));

    OtherProgram other(store->file());
    ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), SQLITE_OK);
    EXPECT_FALSE(store->SetInt("Coins", 3));
    for (int frame = 0; frame < 3; ++frame) {
        const auto before = std::chrono::steady_clock::now();
        store->RunDiskWork();
        // On the main thread a try never waits for the lock.
        EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(100));
    }
    EXPECT_EQ(store->waitingWrites(), 1u);
    EXPECT_EQ(store->GetInt("Coins", 0), 3);
    ASSERT_EQ(other.Exec("COMMIT"), SQLITE_OK);
    store->RunDiskWork();
    EXPECT_EQ(store->waitingWrites(), 0u);
    store.reset();
    EXPECT_EQ(PrefStore::Open(dir.path())->GetInt("Coins", 0), 3);
}

TEST(StoreWriterTest, TheLogIsCheckpointedByTheDiskWriterNeverByAWrite) {
    TempDir dir;
    auto store = PrefStore::Open(dir.path(), DiskWork::EndOfFrame);
    ASSERT_NE(store, nullptr);
    store->RunDiskWork();
    const fs::path log = dir.path() / "prefs.db-wal";
    for (int i = 0; i < 2500; ++i) {
        ASSERT_TRUE(store->SetInt("Coins", i));
    }
    // SQLite's own checkpoint would have started the log over at 1,000 pages.
    EXPECT_GT(fs::file_size(log), 2000u * 4096u);
    const std::uint32_t before = testing_support::LogGeneration(log);
    store->RunDiskWork();
    ASSERT_TRUE(store->SetInt("Coins", 2500));
    EXPECT_NE(testing_support::LogGeneration(log), before);
    store.reset();
    EXPECT_EQ(PrefStore::Open(dir.path())->GetInt("Coins", 0), 2500);
}

// Closing gives a kept write its last chance: a lock that passes while the game closes costs
// nothing.
TEST(StoreWriterTest, ClosingLandsWhatWaitsWhenTheLockPassesInTime) {
    TempDir dir;
    auto store = PrefStore::Open(dir.path());
    ASSERT_TRUE(store->Settle(std::chrono::seconds(10)));
    auto other = std::make_unique<OtherProgram>(store->file());
    ASSERT_EQ(other->Exec("BEGIN IMMEDIATE"), SQLITE_OK);
    EXPECT_FALSE(store->SetInt("Coins", 44));
    std::thread release([&other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        other->Exec("COMMIT");
        other.reset();
    });
    store.reset();
    release.join();
    EXPECT_EQ(PrefStore::Open(dir.path())->GetInt("Coins", 0), 44);
}

}  // namespace
