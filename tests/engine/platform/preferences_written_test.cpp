#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/preferences.h"
#include "tests/support/temp_dir.h"

namespace {

// The browser build copies its data folder into the page's storage when told a write reached
// the store's file; a missed call there is a lost coin after a reload.
class PreferencesWrittenTest : public testing::Test {
  protected:
    void TearDown() override {
        engine::Preferences::SetWrittenListener({});
        engine::Preferences::Close();
    }
    void Listen() {
        engine::Preferences::SetWrittenListener([this] { ++calls; });
    }
    int calls = 0;
};

TEST_F(PreferencesWrittenTest, EveryWriteToTheFileIsReported) {
    testing_support::TempDir dir;
    ASSERT_TRUE(engine::Preferences::Open(dir.path()));
    Listen();
    engine::Preferences::SetInt("Coins", 30);
    EXPECT_EQ(calls, 1);
    engine::Preferences::SetInts({{"Coins", 60}, {"TangleSnakeLevel", 2}});
    EXPECT_EQ(calls, 2);
    engine::Preferences::DeleteKey("Coins");
    EXPECT_EQ(calls, 3);
    // A backup is the disk writer's: told at the end of the frame after it was made.
    engine::Preferences::Backup();
    ASSERT_TRUE(engine::Preferences::Settle(std::chrono::seconds(10)));
    engine::Preferences::RunDiskWork();
    EXPECT_EQ(calls, 4);
    engine::Preferences::RunDiskWork();
    EXPECT_EQ(calls, 4);  // nothing new written
    // Reading writes nothing.
    engine::Preferences::GetInt("TangleSnakeLevel");
    engine::Preferences::All();
    EXPECT_EQ(calls, 4);
    // The last backup, at closing, is a write too.
    engine::Preferences::SetInt("Coins", 90);
    engine::Preferences::Close();
    EXPECT_EQ(calls, 6);
}

TEST_F(PreferencesWrittenTest, AStoreInMemoryReportsNothing) {
    engine::Preferences::OpenInMemory();
    Listen();
    engine::Preferences::SetInt("Coins", 30);
    engine::Preferences::SetInts({{"Coins", 60}});
    engine::Preferences::Backup();
    EXPECT_EQ(calls, 0);
}

}  // namespace
