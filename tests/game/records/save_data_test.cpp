/*
 * Checks that SaveData is a thin layer over engine::Preferences, by writing through one and
 * reading through the other. Two tables pair each key with its default and its accessors, so the
 * same checks run over every listed property. The fixture opens a store in a temporary directory
 * before each test and closes it afterwards. Further tests cover free keys, coin sums at the
 * limits of int, saving a completion, and the static values that need no store.
 */
#include "game/records/save_data.h"

#include <limits>

#include <gtest/gtest.h>

#include "engine/platform/preferences.h"
#include "tests/support/temp_dir.h"

namespace {

using game::SaveData;

// Each test runs on a store of its own, as on a fresh install.
class SaveDataTest : public ::testing::Test {
  protected:
    // A fatal failure here makes GoogleTest skip the test body, so no test runs without an open
    // store.
    void SetUp() override { ASSERT_TRUE(engine::Preferences::Open(dir_.path())); }
    void TearDown() override { engine::Preferences::Close(); }

    // Built before SetUp and destroyed after TearDown, so the directory outlives the open store.
    testing_support::TempDir dir_;
};

struct IntProperty {
    const char* key;
    int defaultValue;
    // Getter and setter share one name in SaveData; the pointer types of these two fields pick the
    // right overload.
    int (*get)();
    void (*set)(int);
};

const IntProperty kIntProperties[] = {
    {"Coins", 0, &SaveData::Coins, &SaveData::Coins},
    {"TangleSnakeLevel", 1, &SaveData::TangleSnakeLevel, &SaveData::TangleSnakeLevel},
    {"SnakeBossLevel", 1, &SaveData::SnakeBossLevel, &SaveData::SnakeBossLevel},
    {"selectedSkin", 1, &SaveData::selectedSkin, &SaveData::selectedSkin},
    {"selectedAccessory", 1, &SaveData::selectedAccessory, &SaveData::selectedAccessory},
    {"selectedBG", 1, &SaveData::selectedBG, &SaveData::selectedBG},
};

struct BoolProperty {
    const char* key;
    bool defaultValue;
    bool (*get)();
    void (*set)(bool);
};

const BoolProperty kBoolProperties[] = {
    {"Music", true, &SaveData::Music, &SaveData::Music},
    {"Sound", true, &SaveData::Sound, &SaveData::Sound},
    {"Vibration", true, &SaveData::Vibration, &SaveData::Vibration},
    {"isBossAlertShown", false, &SaveData::isBossAlertShown, &SaveData::isBossAlertShown},
    {"isTrapAlertShown", false, &SaveData::isTrapAlertShown, &SaveData::isTrapAlertShown},
};

TEST_F(SaveDataTest, FreshInstallReadsDefaultsWithoutWritingThem) {
    for (const auto& p : kIntProperties) {
        EXPECT_EQ(p.get(), p.defaultValue) << p.key;
    }
    for (const auto& p : kBoolProperties) {
        EXPECT_EQ(p.get(), p.defaultValue) << p.key;
    }
    // Reading a default must not store it, so the store is still empty after every getter has run.
    EXPECT_TRUE(engine::Preferences::All().empty());
}

TEST_F(SaveDataTest, IntegersGoStraightToTheirKeys) {
    // Counts up so that each property gets a number of its own, 41 to 46, and two properties
    // sharing a key could not go unnoticed.
    int value = 41;
    for (const auto& p : kIntProperties) {
        p.set(value);
        // The fallback of -1 differs from each value written, so a key that was not stored shows
        // up as a mismatch.
        EXPECT_EQ(engine::Preferences::GetInt(p.key, -1), value) << p.key;
        EXPECT_EQ(p.get(), value) << p.key;
        // A write made behind SaveData's back is seen at once: nothing is cached.
        engine::Preferences::SetInt(p.key, value + 100);
        EXPECT_EQ(p.get(), value + 100) << p.key;
        ++value;
    }
    SaveData::Coins(-5);  // setters store whatever they are given
    EXPECT_EQ(SaveData::Coins(), -5);
}

TEST_F(SaveDataTest, BooleansAreWrittenAsOneOrZeroAndAnyNonZeroReadsTrue) {
    for (const auto& p : kBoolProperties) {
        p.set(true);
        EXPECT_EQ(engine::Preferences::GetInt(p.key, -1), 1) << p.key;
        p.set(false);
        EXPECT_EQ(engine::Preferences::GetInt(p.key, -1), 0) << p.key;
        EXPECT_FALSE(p.get()) << p.key;
        // Neither 7 nor -1 is a value the setter writes; both must still read as true.
        engine::Preferences::SetInt(p.key, 7);
        EXPECT_TRUE(p.get()) << p.key;
        engine::Preferences::SetInt(p.key, -1);
        EXPECT_TRUE(p.get()) << p.key;
    }
}

TEST_F(SaveDataTest, FreeKeysReadTheirDefaultUntilWritten) {
    EXPECT_EQ(SaveData::GetValue("Skin3", 0), 0);
    // Asking again with another default shows that the first read did not store its 0.
    EXPECT_EQ(SaveData::GetValue("Skin3", 9), 9);
    SaveData::SetValue("Skin3", 1);
    EXPECT_EQ(SaveData::GetValue("Skin3", 0), 1);
    EXPECT_EQ(engine::Preferences::GetInt("Skin3", 0), 1);
    EXPECT_EQ(SaveData::GetValue("Skin2", 0), 0);
}

TEST_F(SaveDataTest, CoinsAddedStopAtTheEndsOfIntInsteadOfWrapping) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    // Rows cover plain sums, sums past either end and sums starting at an end. For example, kMax -
    // 100 plus 150 would pass the top by 50 and stays at kMax, while kMin plus 150 fits and is not
    // clamped.
    const struct {
        int balance;
        int amount;
        int expected;
    } cases[] = {
        {5, 150, 155},    {kMax - 100, 150, kMax}, {kMax, 1, kMax},         {kMax, kMax, kMax},
        {kMin, -1, kMin}, {kMin + 5, -30, kMin},   {kMin, 150, kMin + 150}, {-20, 30, 10},
    };
    for (const auto& c : cases) {
        SaveData::Coins(c.balance);
        SaveData::AddCoins(c.amount);
        EXPECT_EQ(SaveData::Coins(), c.expected) << c.balance << " + " << c.amount;
    }
}

TEST_F(SaveDataTest, ACompletionSavesProgressAndRewardInOneWriteAndOnlyWhatChanged) {
    SaveData::Coins(std::numeric_limits<int>::max() - 10);
    // Only 10 coins fit below the limit, so the reward of 150 fills the balance to the maximum.
    // The boss level passed in equals its default of 1, which is why its key must stay absent.
    SaveData::SaveCompletion(2, 1, 150);
    EXPECT_EQ(SaveData::TangleSnakeLevel(), 2);
    EXPECT_EQ(SaveData::Coins(), std::numeric_limits<int>::max());
    EXPECT_FALSE(engine::Preferences::HasKey("SnakeBossLevel"));
}

// Uses no fixture, as these values are read without opening a store.
TEST(SaveDataStatics, ProcessValuesStartAtTheirInitialValues) {
    // gtest_discover_tests runs every test in a process of its own, so these are first touches.
    EXPECT_EQ(SaveData::hintPrice, 200);
    EXPECT_EQ(SaveData::autoFillPrice, 200);
    EXPECT_EQ(SaveData::rewardMultiplier, 0);
    EXPECT_FALSE(SaveData::isFromStart);
    EXPECT_FALSE(SaveData::isBossLevel);
}

}  // namespace
