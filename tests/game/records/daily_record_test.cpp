// The daily record as the preference store keeps it: a clear is one write, and whatever a
// damaged or hand-edited store holds reads as something a clear could have written.

#include "game/records/daily_record.h"

#include <limits>

#include <gtest/gtest.h>

#include "engine/platform/preferences.h"
#include "game/records/save_data.h"
#include "tests/support/temp_dir.h"

namespace {

using engine::Preferences;
using game::DailyRecord;

// The test framework builds a new fixture object for each test, so dir_ and the store opened in it
// are new too, and no key written by one test is there for the next to read.
class DailyRecordTest : public ::testing::Test {
  protected:
    // A failed ASSERT here makes the framework skip the test body, so no test goes on without an
    // open store.
    void SetUp() override { ASSERT_TRUE(Preferences::Open(dir_.path())); }
    void TearDown() override { Preferences::Close(); }

    // As a member it outlives TearDown, so the store is closed before the directory object is
    // destroyed.
    testing_support::TempDir dir_;
};

TEST_F(DailyRecordTest, AClearRecordsTheDayTheStreakAndThePayTogether) {
    game::SaveData::Coins(100);
    Preferences::SetInt("DailyDays202605", 1 << 2);  // the 3rd
    DailyRecord::SaveClear({2026, 5, 12}, 4, 250, 2);
    const DailyRecord record = DailyRecord::Load();
    EXPECT_EQ(record.lastCleared, (engine::CalendarDate{2026, 5, 12}.DayNumber()));
    EXPECT_EQ(record.streak, 4);
    // Day d is bit d - 1, so the 12th adds bit 11. Bit 2, stored beforehand, has to survive: a
    // clear merges into the month's mask instead of replacing it.
    EXPECT_EQ(DailyRecord::MonthDays(2026, 5), (1u << 2) | (1u << 11));
    EXPECT_EQ(DailyRecord::MonthDays(2026, 4), 0u);
    // The pay is added to the balance: 100 + 250 = 350.
    EXPECT_EQ(game::SaveData::Coins(), 350);
    EXPECT_EQ(Preferences::GetInt("DailyStars20260512"), 2);
    EXPECT_EQ(DailyRecord::DayStars({2026, 5, 12}), 2);
    // The 3rd was cleared before stars were kept.
    EXPECT_EQ(DailyRecord::DayStars({2026, 5, 3}), 0);
}

TEST_F(DailyRecordTest, AReplayKeepsTheBetterStarsOfAClearedDayOnly) {
    DailyRecord::SaveClear({2026, 5, 12}, 1, 80, 2);
    DailyRecord::SaveBestStars({2026, 5, 12}, 1);
    EXPECT_EQ(DailyRecord::DayStars({2026, 5, 12}), 2);
    DailyRecord::SaveBestStars({2026, 5, 12}, 3);
    EXPECT_EQ(DailyRecord::DayStars({2026, 5, 12}), 3);
    DailyRecord::SaveBestStars({2026, 5, 13}, 3);
    // The key itself is checked because DayStars reads 0 for an uncleared day even when stars are
    // stored for it.
    EXPECT_FALSE(Preferences::HasKey("DailyStars20260513"));
    EXPECT_EQ(DailyRecord::DayStars({2026, 5, 13}), 0);
}

TEST_F(DailyRecordTest, ANewStoreHasNoRecord) {
    const DailyRecord record = DailyRecord::Load();
    EXPECT_FALSE(record.lastCleared);
    EXPECT_EQ(record.streak, 0);
}

TEST_F(DailyRecordTest, DamagedValuesReadAsWhatAClearCouldHaveWritten) {
    // An impossible day drops the whole record, so a stored streak of 3 reads as 0. With a
    // possible day, an impossible streak reads as 1, the least a clear leaves behind.
    const struct {
        const char* name;
        int lastCleared;
        int streak;
        bool kept;
        int streakRead;
    } cases[] = {
        {"as written", 20585, 3, true, 3},
        {"a day before 1970", -3, 3, false, 0},
        {"a day after 9999", std::numeric_limits<int>::max(), 3, false, 0},
        {"a negative streak", 20585, -5, true, 1},
        {"no streak for a cleared day", 20585, 0, true, 1},
        {"an endless streak", 20585, std::numeric_limits<int>::max(), true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both keys are written raw, past SaveClear, and overwritten for each row, so no row
        // inherits a value from the one before.
        Preferences::SetInt("DailyLastCleared", c.lastCleared);
        Preferences::SetInt("DailyStreak", c.streak);
        const DailyRecord record = DailyRecord::Load();
        EXPECT_EQ(record.lastCleared.has_value(), c.kept);
        EXPECT_EQ(record.streak, c.streakRead);
    }
    // Stars outside one to three, or on a day never cleared, are no stars.
    Preferences::SetInt("DailyDays202605", 1 << 17);
    for (const int stored : {0, -1, 4, std::numeric_limits<int>::min()}) {
        // Bit 17 marks the 18th as cleared, so the 0 read below can only come from the range check
        // on the stars.
        Preferences::SetInt("DailyStars20260518", stored);
        EXPECT_EQ(DailyRecord::DayStars({2026, 5, 18}), 0) << stored;
    }
    // The reverse case: 3 is a valid count, but bit 18 is not set, so the day counts as never
    // cleared.
    Preferences::SetInt("DailyStars20260519", 3);
    EXPECT_EQ(DailyRecord::DayStars({2026, 5, 19}), 0);
    // Days past the month's end are no days.
    Preferences::SetInt("DailyDays202602", -1);
    // Storing -1 sets all 32 bits, and February 2026 keeps the low 28 of them.
    EXPECT_EQ(DailyRecord::MonthDays(2026, 2), (1u << 28) - 1);
    EXPECT_EQ(DailyRecord::MonthDays(2026, 13), 0u);
}

}  // namespace
