#include <sys/stat.h>

#include <chrono>

#include <gtest/gtest.h>

#include "engine/platform/pref_store.h"
#include "engine/platform/preferences.h"
#include "engine/platform/prefs_backup_system.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// The backups a safe point asks for are the disk writer's: done once it has settled.
void Settle() {
    ASSERT_TRUE(engine::Preferences::store()->Settle(std::chrono::seconds(10)));
}

// Reads a value out of the backup copy by opening a copy of it as a store of its own.
int BackupValue(const fs::path& dataDir, const char* key) {
    Settle();
    testing_support::TempDir look;
    fs::copy_file(dataDir / engine::PrefStore::kBackupName,
                  look.path() / engine::PrefStore::kFileName);
    return engine::PrefStore::Open(look.path())->GetInt(key, -1);
}

class PrefsBackupTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Preferences::Open(dir.path());
        Settle();  // the backup every open takes
        engine().System<engine::PrefsBackupSystem>();
        engine().scenes().Register("Any", [](engine::Engine&) {});
    }
    void TearDown() override {
        engine::Preferences::Close();
        EngineTest::TearDown();
    }
    testing_support::TempDir dir;
};

TEST_F(PrefsBackupTest, BackupFollowsAtEverySafePoint) {
    engine::Preferences::SetInt("Coins", 1);
    EXPECT_EQ(BackupValue(dir.path(), "Coins"), -1);  // not a safe point yet

    engine().scenes().LoadSceneAsync("Any");
    Frames(1);
    EXPECT_EQ(BackupValue(dir.path(), "Coins"), 1);

    engine::Preferences::SetInt("Coins", 2);
    engine().SetApplicationPaused(true);
    EXPECT_EQ(BackupValue(dir.path(), "Coins"), 2);

    engine::Preferences::SetInt("Coins", 3);
    engine().Shutdown();
    EXPECT_EQ(BackupValue(dir.path(), "Coins"), 3);
}

}  // namespace

namespace {

// Gives 0 when stat fails, which the caller rules out first. A different inode number shows that
// the file was replaced.
ino_t Inode(const std::filesystem::path& file) {
    struct stat st {};
    return ::stat(file.c_str(), &st) == 0 ? st.st_ino : 0;
}

TEST_F(PrefsBackupTest, SafePointWithoutWritesKeepsTheBackupAsItIs) {
    const auto backup = dir.path() / engine::PrefStore::kBackupName;
    Settle();
    const ino_t before = Inode(backup);
    ASSERT_NE(before, 0u);
    engine().scenes().LoadSceneAsync("Any");
    Frames(1);
    Settle();
    EXPECT_EQ(Inode(backup), before);  // nothing written: no new copy
    engine::Preferences::SetInt("Coins", 5);
    engine().scenes().LoadSceneAsync("Any");
    Frames(1);
    Settle();
    EXPECT_NE(Inode(backup), before);
    EXPECT_EQ(BackupValue(dir.path(), "Coins"), 5);
}

}  // namespace
