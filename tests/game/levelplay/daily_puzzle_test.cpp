// The daily puzzle's rules: what a saved record means today, what clearing today pays, and
// where on the difficulty curve each weekday's puzzle sits.

#include "game/levelplay/daily_puzzle.h"

#include <optional>

#include <gtest/gtest.h>

#include "game/puzzle/difficulty_curve.h"

namespace {

using engine::CalendarDate;
using game::DailyRecord;

// A Tuesday. The cases count their days from this fixed date, so the result does not depend on the
// day the test runs.
constexpr CalendarDate kToday{2026, 5, 12};

struct DailyCase {
    const char* name;
    // Without a value the daily was never cleared, and the record's own field stays unset.
    std::optional<int> lastCleared;  // days before today (negative: after it)
    int streak;
    // What today shows, then what a clear of a 10-snake puzzle does.
    int streakNow;
    // When this or clockSetBack is true the clear pays nothing, yet streakNow still shows the
    // saved streak.
    bool clearedToday;
    bool clockSetBack;
    bool pays;
    // Stays 0 for a clear that does not pay, whatever streak the record holds.
    int streakAfter;
    int coins;
};

// Coins are 30 for each of the 10 snakes plus 50 for each day of the streak after the clear,
// counting at most 7 days. A streak going from 2 to 3 pays 300 + 150; one going from 30 to 31 pays
// 300 + 350, not 300 + 1550.
const DailyCase kCases[] = {
    {"the first daily", std::nullopt, 0, 0, false, false, true, 1, 300 + 50},
    {"cleared yesterday: the streak goes on", 1, 2, 2, false, false, true, 3, 300 + 150},
    {"cleared today: nothing more", 0, 3, 3, true, false, false, 0, 0},
    {"a missed day starts again", 2, 5, 0, false, false, true, 1, 300 + 50},
    {"a year away starts again", 365, 40, 0, false, false, true, 1, 300 + 50},
    {"the bonus stops growing after a week", 1, 30, 30, false, false, true, 31, 300 + 350},
    {"a clock set back a day pays nothing", -1, 4, 4, false, true, false, 0, 0},
    {"a clock set back a month pays nothing", -31, 9, 9, false, true, false, 0, 0},
};

TEST(DailyPuzzle, WhatTheRecordMeansTodayAndWhatAClearPays) {
    for (const DailyCase& c : kCases) {
        SCOPED_TRACE(c.name);
        DailyRecord record;
        if (c.lastCleared) {
            // Subtracting turns 1 into yesterday and -1 into tomorrow, which is how a clock set
            // back looks to the record.
            record.lastCleared = kToday.DayNumber() - *c.lastCleared;
        }
        record.streak = c.streak;
        const game::DailyState state = game::DailyStateOf(record, kToday);
        EXPECT_EQ(state.today, kToday);
        EXPECT_EQ(state.streak, c.streakNow);
        EXPECT_EQ(state.clearedToday, c.clearedToday);
        EXPECT_EQ(state.clockSetBack, c.clockSetBack);
        EXPECT_EQ(state.lastCleared.has_value(), c.lastCleared.has_value());
        const game::DailyClear clear = game::ClearDaily(record, kToday, 10);
        EXPECT_EQ(clear.pays, c.pays);
        EXPECT_EQ(clear.streak, c.streakAfter);
        EXPECT_EQ(clear.coins, c.coins);
    }
}

TEST(DailyPuzzle, LightestOnMondayHardestOnSundayInTheLaterChapters) {
    // Starting from half of the normal levels makes the first comparison demand that Monday
    // already lies in the later half.
    int previous = game::puzzle::kNormalLevels / 2;
    // Weekday 0 is Monday and 6 is Sunday. The dated check after the loop ties that numbering to
    // the calendar.
    for (int weekday = 0; weekday < 7; ++weekday) {
        const int level = game::DailyCurveLevel(weekday);
        EXPECT_GT(level, previous) << weekday;
        previous = level;
    }
    EXPECT_EQ(game::DailyCurveLevel(6), game::puzzle::kNormalLevels);
    // Monday 2026-05-11 to Sunday 2026-05-17.
    EXPECT_LT(
        game::puzzle::TargetFor(game::DailyCurveLevel(CalendarDate{2026, 5, 11}.Weekday()), false)
            .snakes,
        game::puzzle::TargetFor(game::DailyCurveLevel(CalendarDate{2026, 5, 17}.Weekday()), false)
            .snakes);
}

TEST(DailyPuzzle, TheSeedComesFromTheDateAlone) {
    EXPECT_EQ(game::DailySeed(kToday), game::DailySeed(CalendarDate{2026, 5, 12}));
    EXPECT_NE(game::DailySeed(kToday), game::DailySeed(CalendarDate{2026, 5, 13}));
    // The same day and month a year later must differ too, so the year has to enter the seed.
    EXPECT_NE(game::DailySeed(kToday), game::DailySeed(CalendarDate{2027, 5, 12}));
}

}  // namespace
