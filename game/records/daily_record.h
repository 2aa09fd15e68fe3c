#pragma once

#include <cstdint>
#include <optional>

#include "engine/platform/calendar.h"

namespace game {

// The daily puzzle's saved record, in the preference store beside the other preferences:
//   "DailyLastCleared"   the day last cleared, as days since 1970-01-01; absent: never
//   "DailyStreak"        days cleared in a row up to and including that day
//   "DailyDaysYYYYMM"    the days of that month that were cleared: bit d - 1 for day d
//   "DailyStarsYYYYMMDD" the most stars that day's clear paid, 1 to 3
// Whatever is stored is read with suspicion: a value no clear could have written (a negative
// streak, a day before 1970 or after 9999, bits past the month's end, stars out of range or on a
// day not cleared) reads as nothing.
struct DailyRecord {
    std::optional<int> lastCleared;
    int streak = 0;

    static DailyRecord Load();
    // The cleared days of one month, bit d - 1 for day d.
    static std::uint32_t MonthDays(int year, int month);
    // The stars `day` was cleared with; 0 for a day not cleared.
    static int DayStars(engine::CalendarDate day);
    // Records `day` cleared with the streak it makes and the stars it paid, and pays `coins`, as
    // one write, so that a quit or a crash keeps all of it or none.
    static void SaveClear(engine::CalendarDate day, int streak, int coins, int stars);
    // A replay of a day already cleared keeps the better of its stars.
    static void SaveBestStars(engine::CalendarDate day, int stars);

    // The longest streak kept: far more days than anyone plays in a row, far from overflowing.
    static constexpr int kMaxStreak = 100'000;
    // A day pays stars as a level does: one to three.
    static constexpr int kMaxStars = 3;
};

}  // namespace game
