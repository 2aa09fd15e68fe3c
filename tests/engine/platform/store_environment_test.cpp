// The environment around the store: full disks, folders and files that cannot be written or
// searched, special files where the store's files belong, values written by other programs.
// None of them is damage, and none may cost a byte of saved progress.

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <functional>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/core/log.h"
#include "engine/platform/pref_store.h"
#include "tests/support/environment_faults.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using engine::PrefStore;
using testing_support::RunAsPlayer;
using testing_support::TempDir;

// A check inside a child process: says what failed and ends the child with its line number.
#define CHILD_CHECK(condition)                                                   \
    do {                                                                         \
        if (!(condition)) {                                                      \
            std::fprintf(stderr, "%s:%d: %s\n", __FILE__, __LINE__, #condition); \
            return __LINE__ % 200 + 1;                                           \
        }                                                                        \
    } while (false)

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The names in `dir`, but for the index and log files SQLite makes and removes as it reads.
std::set<std::string> Names(const fs::path& dir) {
    std::set<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        const std::string name = entry.path().filename().string();
        if (!EndsWith(name, "-shm") && !EndsWith(name, "-wal")) {
            names.insert(name);
        }
    }
    return names;
}

bool AnyNamed(const fs::path& dir, const std::string& part) {
    for (const std::string& name : Names(dir)) {
        if (name.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Level 20 and 621 coins in the store, an older backup of level 6 and 155 coins beside it.
void StoreNewerThanItsBackup(const fs::path& dir) {
    auto store = PrefStore::Open(dir);
    ASSERT_NE(store, nullptr);
    store->SetInt("TangleSnakeLevel", 6);
    store->SetInt("Coins", 155);
    ASSERT_TRUE(store->Backup());
    store->SetInt("TangleSnakeLevel", 20);
    store->SetInt("Coins", 621);
}

struct Saved {
    int level = -1;
    int coins = -1;
};

Saved Reopen(const fs::path& dir) {
    auto store = PrefStore::Open(dir);
    if (!store) {
        return {};
    }
    return {store->GetInt("TangleSnakeLevel", 1), store->GetInt("Coins", 0)};
}

// Environment faults at start-up, each reproduced as a player meets it (file modes bind the game
// even when the test runs as root). The game reads what is there, never moves a file, never
// spins, and once the fault is gone the newest progress is still there.
TEST(StoreEnvironmentTest, FaultsAtStartUpLeaveEveryFileWhereItIs) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& dir)> cause;
        std::function<void(const fs::path& dir)> mend;
        int coinsSeen;  // what the session plays with
    };
    const auto folderMode = [](mode_t mode) {
        return [mode](const fs::path& dir) { ::chmod(dir.c_str(), mode); };
    };
    const auto storeMode = [](mode_t mode) {
        return [mode](const fs::path& dir) { ::chmod((dir / PrefStore::kFileName).c_str(), mode); };
    };
    const Case cases[] = {
        {"read-only folder", folderMode(0500), folderMode(0700), 621},
        {"read-only store", storeMode(0400), storeMode(0600), 621},
        {"folder that cannot be searched", folderMode(0600), folderMode(0700), 0},
        {"folder that cannot be read or searched", folderMode(0200), folderMode(0700), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir top;
        const fs::path dir = top.path() / "data";
        StoreNewerThanItsBackup(dir);
        const std::set<std::string> before = Names(dir);
        testing_support::HandOver(top.path());
        const int child = RunAsPlayer(
            [&] {
                c.cause(dir);
                engine::Log::Clear();
                auto store = PrefStore::Open(dir);
                CHILD_CHECK(store != nullptr);
                CHILD_CHECK(store->GetInt("Coins", 0) == c.coinsSeen);
                CHILD_CHECK(!store->savingProblem().empty());
                CHILD_CHECK(engine::Log::CountContaining("progress cannot be saved") == 1);
                CHILD_CHECK(engine::Log::CountContaining("damaged") == 0);
                // Play goes on with what was read; nothing claims to be saved.
                CHILD_CHECK(!store->SetInt("Coins", c.coinsSeen + 30));
                CHILD_CHECK(store->GetInt("Coins", 0) == c.coinsSeen + 30);
                store.reset();
                c.mend(dir);
                return 0;
            },
            20);
        EXPECT_EQ(child, 0) << "-1: it hung, or crashed";
        EXPECT_EQ(Names(dir), before);
        const Saved after = Reopen(dir);
        EXPECT_EQ(after.level, 20);
        EXPECT_EQ(after.coins, 621);
    }
}

TEST(StoreEnvironmentTest, AFullDiskAtStartUpKeepsTheNewestProgress) {
    testing_support::TinyDisk disk(512 * 1024);
    if (!disk.mounted()) {
        GTEST_SKIP() << disk.why();
    }
    const fs::path dir = disk.path() / "data";
    StoreNewerThanItsBackup(dir);
    disk.Fill();
    {
        auto store = PrefStore::Open(dir);
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->GetInt("TangleSnakeLevel", 1), 20);
        EXPECT_EQ(store->GetInt("Coins", 0), 621);
        EXPECT_NE(store->savingProblem(), "");
    }
    EXPECT_FALSE(AnyNamed(dir, ".corrupt-"));
    disk.Free();
    const Saved after = Reopen(dir);
    EXPECT_EQ(after.level, 20);
    EXPECT_EQ(after.coins, 621);
}

// The disk fills up during play: the writes that cannot land are kept, read back, said once,
// and land when space comes back.
TEST(StoreEnvironmentTest, AFullDiskDuringPlayKeepsEveryWriteUntilItLands) {
    testing_support::TinyDisk disk(512 * 1024);
    if (!disk.mounted()) {
        GTEST_SKIP() << disk.why();
    }
    const fs::path dir = disk.path() / "data";
    {
        auto store = PrefStore::Open(dir);
        ASSERT_NE(store, nullptr);
        store->SetInt("Coins", 100);
        ASSERT_TRUE(store->Settle(std::chrono::seconds(10)));
        disk.Fill();
        engine::Log::Clear();
        int kept = 0;
        // New keys grow the store, so one of them soon meets the full disk.
        for (int i = 0; i < 2000 && kept == 0; ++i) {
            kept += store->SetInt("Skin" + std::to_string(i) + std::string(200, 'k'), 1) ? 0 : 1;
        }
        ASSERT_EQ(kept, 1);
        EXPECT_FALSE(store->SetInt("Coins", 131));
        EXPECT_FALSE(store->SetInts({{"Coins", 161}, {"TangleSnakeLevel", 2}}));
        EXPECT_EQ(store->GetInt("Coins", 0), 161);
        EXPECT_FALSE(store->Settle(std::chrono::milliseconds(600)));
        EXPECT_NE(store->savingProblem().find("full"), std::string::npos) << store->savingProblem();
        EXPECT_EQ(engine::Log::CountContaining("wait to be saved"), 1);
        disk.Free();
        ASSERT_TRUE(store->Settle(std::chrono::seconds(20)));
        EXPECT_EQ(store->savingProblem(), "");
        EXPECT_TRUE(store->SetInt("Coins", 162));
    }
    const Saved after = Reopen(dir);
    EXPECT_EQ(after.level, 2);
    EXPECT_EQ(after.coins, 162);
}

// A FIFO where a file of the store belongs: SQLite would wait on it for ever.
TEST(StoreEnvironmentTest, SpecialFilesInTheFolderAreRefusedNotOpened) {
    const char* names[] = {PrefStore::kBackupName, PrefStore::kFileName, "prefs.db-wal"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        TempDir dir;
        StoreNewerThanItsBackup(dir.path());
        const fs::path special = dir.path() / name;
        fs::remove(special);
        ASSERT_EQ(::mkfifo(special.c_str(), 0600), 0);
        const int child = RunAsPlayer(
            [&] {
                auto store = PrefStore::Open(dir.path());
                CHILD_CHECK(store != nullptr);
                store->SetInt("Coins", 622);
                CHILD_CHECK(store->GetInt("Coins", 0) == 622);
                return 0;
            },
            20);
        EXPECT_EQ(child, 0) << "-1: it hung";
        EXPECT_EQ(fs::symlink_status(special).type(), fs::file_type::fifo);
    }
}

// Another program wrote numbers beyond 32 bits; they read as the nearest end of the range.
TEST(StoreEnvironmentTest, StoredIntegersBeyondIntAreClampedAndLogged) {
    struct Case {
        long long stored;
        int read;
        int logged;
    };
    const Case cases[] = {
        {4294967301LL, INT_MAX, 1}, {-4294967301LL, INT_MIN, 1}, {2147483648LL, INT_MAX, 1},
        {INT_MAX, INT_MAX, 0},      {INT_MIN, INT_MIN, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        TempDir dir;
        PrefStore::Open(dir.path())->SetInt("Coins", 1);
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open((dir.path() / PrefStore::kFileName).c_str(), &other), SQLITE_OK);
        const std::string sql = "UPDATE prefs SET value = " + std::to_string(c.stored);
        ASSERT_EQ(sqlite3_exec(other, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(other);
        engine::Log::Clear();
        auto store = PrefStore::Open(dir.path());
        EXPECT_EQ(store->GetInt("Coins", 0), c.read);
        EXPECT_EQ(store->GetInt("Coins", 0), c.read);
        EXPECT_EQ(store->All().at("Coins"), c.read);
        EXPECT_EQ(engine::Log::CountContaining("beyond the range"), c.logged);
    }
}

}  // namespace
