#pragma once

#include <cstdint>
#include <optional>

#include "engine/platform/calendar.h"

namespace game {

// The daily puzzle's saved record, in the preference store beside the other preferences:
//   "DailyLastCleared"   the day last cleared, as days since 1970-01-01; absent: never
//   "DailyStreak"        days cleared in a row up to and including that day
//   "DailyDaysYYYYMM"    the days of that month that were cleared: bit d - 1 for day d
// Whatever is stored is read with suspicion: a value no clear could have written (a negative
// streak, a day before 1970 or after 9999, bits past the month's end) reads as nothing.
struct DailyRecord {
    std::optional<int> lastCleared;
    int streak = 0;

    static DailyRecord Load();
    // The cleared days of one month, bit d - 1 for day d.
    static std::uint32_t MonthDays(int year, int month);
    // Records `day` cleared with the streak it makes, and pays `coins`, as one write, so that a
    // quit or a crash keeps all of it or none.
    static void SaveClear(engine::CalendarDate day, int streak, int coins);

    // The longest streak kept: far more days than anyone plays in a row, far from overflowing.
    static constexpr int kMaxStreak = 100'000;
};

}  // namespace game
