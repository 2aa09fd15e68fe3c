#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/platform/pref_store.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using engine::PrefStore;
using testing_support::TempDir;

int CountAside(const fs::path& dir) {
    int count = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos &&
            entry.path().filename().string().find("-journal") == std::string::npos) {
            ++count;
        }
    }
    return count;
}

TEST(PrefStoreTest, IntegersByKeyWithDefaultsHasAndDelete) {
    TempDir dir;
    auto store = PrefStore::Open(dir.path());
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("Coins", 7), 7);
    EXPECT_FALSE(store->HasKey("Coins"));
    store->SetInt("Coins", -2147483647 - 1);
    EXPECT_EQ(store->GetInt("Coins", 7), -2147483647 - 1);
    store->SetInt("Coins", 150);
    EXPECT_EQ(store->GetInt("Coins", 7), 150);
    EXPECT_TRUE(store->HasKey("Coins"));
    // Keys are data, never SQL.
    store->SetInt("x'); DROP TABLE prefs; --", 1);
    EXPECT_EQ(store->GetInt("Coins", 0), 150);
    store->DeleteKey("Coins");
    EXPECT_FALSE(store->HasKey("Coins"));
    EXPECT_EQ(store->All().size(), 1u);
}

TEST(PrefStoreTest, ValuesSurviveReopenAndTheFileIsPrivate) {
    TempDir dir;
    {
        auto store = PrefStore::Open(dir.path() / "knotted");
        store->SetInt("TangleSnakeLevel", 12);
    }
    auto store = PrefStore::Open(dir.path() / "knotted");
    EXPECT_EQ(store->GetInt("TangleSnakeLevel", 1), 12);
    struct stat st {};
    ASSERT_EQ(::stat(store->file().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600);
    ASSERT_EQ(::stat((dir.path() / "knotted").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700);
}

TEST(PrefStoreTest, WritesThatReturnedSurviveSigkill) {
    TempDir dir;
    int acks[2];
    ASSERT_EQ(::pipe(acks), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(acks[0]);
        auto store = PrefStore::Open(dir.path());
        for (int i = 0;; ++i) {
            store->SetInt("key" + std::to_string(i), i * 3);
            // Only a returned write is acknowledged.
            if (::write(acks[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) {
                ::_exit(1);
            }
        }
    }
    ::close(acks[1]);
    int last = -1;
    int value = 0;
    while (last < 150 &&
           ::read(acks[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value)) {
        last = value;
    }
    ::kill(child, SIGKILL);
    // Drain what was acknowledged before the kill landed.
    while (::read(acks[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value)) {
        last = value;
    }
    ::close(acks[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    engine::Log::Clear();
    auto store = PrefStore::Open(dir.path());
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(engine::Log::CountContaining("damaged"), 0);
    for (int i = 0; i <= last; ++i) {
        ASSERT_EQ(store->GetInt("key" + std::to_string(i), -1), i * 3) << "lost write " << i;
    }
}

void WriteGarbage(const fs::path& file) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << "this is not a database at all, "
                                                               "just words that fill a page";
}

void Truncate(const fs::path& file) {
    const auto size = fs::file_size(file);
    fs::resize_file(file, size / 2);
}

void ZeroHeader(const fs::path& file) {
    std::fstream f(file, std::ios::binary | std::ios::in | std::ios::out);
    const std::string zeros(100, '\0');
    f.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
}

TEST(PrefStoreTest, DamagedFilesEndInTheBackupOrAFreshStore) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> damageStore;
        bool damageBackupToo;
        int expectedCoins;  // -1: a fresh store
    };
    const Case cases[] = {
        {"garbage", WriteGarbage, false, 40},         {"truncated", Truncate, false, 40},
        {"zeroed header", ZeroHeader, false, 40},     {"backup damaged too", ZeroHeader, true, -1},
        {"no backup at all", WriteGarbage, true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        {
            auto store = PrefStore::Open(dir.path());
            // Enough rows to span several pages so a truncation cuts real data.
            for (int i = 0; i < 400; ++i) {
                store->SetInt("filler" + std::to_string(i), i);
            }
            store->SetInt("Coins", 40);
            ASSERT_TRUE(store->Backup());
            store->SetInt("Coins", 41);  // after the backup: lost with the damaged file
        }
        const fs::path file = dir.path() / PrefStore::kFileName;
        const fs::path backup = dir.path() / PrefStore::kBackupName;
        c.damageStore(file);
        if (c.damageBackupToo) {
            if (std::string(c.name) == "no backup at all") {
                fs::remove(backup);
            } else {
                ZeroHeader(backup);
            }
        }
        engine::Log::Clear();
        auto store = PrefStore::Open(dir.path());
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->GetInt("Coins", -1), c.expectedCoins);
        EXPECT_EQ(CountAside(dir.path()), 1);
        EXPECT_EQ(engine::Log::CountContaining("kept aside as"), 1);
        // Play goes on: the store takes writes and keeps them.
        EXPECT_TRUE(store->SetInt("Coins", 99));
        store.reset();
        EXPECT_EQ(PrefStore::Open(dir.path())->GetInt("Coins", -1), 99);
    }
}

TEST(PrefStoreTest, UnwritableDirectoryGivesNoStoreAndNoCrash) {
    TempDir dir;
    const fs::path blocker = dir.path() / "file-not-dir";
    std::ofstream(blocker) << "x";
    EXPECT_EQ(PrefStore::Open(blocker / "sub"), nullptr);
    auto memory = PrefStore::OpenInMemory();
    ASSERT_NE(memory, nullptr);
    memory->SetInt("a", 1);
    EXPECT_EQ(memory->GetInt("a", 0), 1);
    EXPECT_FALSE(memory->Backup());
}

}  // namespace
