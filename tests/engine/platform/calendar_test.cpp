// The calendar the daily puzzle counts days by: which texts are dates, day numbers both ways
// across month, year and leap-day edges, and weekdays.

#include "engine/platform/calendar.h"

#include <gtest/gtest.h>

namespace {

using engine::Calendar;
using engine::CalendarDate;

// Accepts only the full ten-character form with dashes, for real days from 1970 to 9999. February
// 29 follows the century rule: 2000 is divisible by 400 and has one, 1900 is not and has none.
TEST(CalendarDate, ReadsRealDaysOnly) {
    const struct {
        const char* text;
        bool date;
    } cases[] = {
        {"2026-05-12", true},  {"1970-01-01", true},  {"9999-12-31", true},   {"2024-02-29", true},
        {"2000-02-29", true},  {"2023-02-29", false}, {"1900-02-29", false},  {"2026-04-31", false},
        {"2026-13-01", false}, {"2026-00-10", false}, {"2026-05-00", false},  {"1969-12-31", false},
        {"2026-5-12", false},  {"2026/05/12", false}, {"2026-05-12x", false}, {"+026-05-12", false},
        {"", false},           {"2026-05-1a", false},
    };
    for (const auto& c : cases) {
        const auto date = CalendarDate::Parse(c.text);
        EXPECT_EQ(date.has_value(), c.date) << c.text;
        if (date) {
            // Whatever is read must print back as the same text.
            EXPECT_EQ(date->ToString(), c.text);
        }
    }
}

// Day 0 is 1970-01-01, a Thursday, which is 3 when Monday is 0. The weekday is thus (day number +
// 3) modulo 7: for 20591 that is 20594 modulo 7 = 0, a Monday.
TEST(CalendarDate, CountsDaysAcrossEveryEdge) {
    const struct {
        CalendarDate date;
        int dayNumber;
        int weekday;  // 0 Monday
    } cases[] = {
        {{1970, 1, 1}, 0, 3},      {{1970, 1, 2}, 1, 4},         {{1970, 12, 31}, 364, 3},
        {{1971, 1, 1}, 365, 4},    {{2000, 2, 29}, 11016, 1},    {{2000, 3, 1}, 11017, 2},
        {{2024, 2, 29}, 19782, 3}, {{2026, 1, 1}, 20454, 3},     {{2026, 5, 17}, 20590, 6},
        {{2026, 5, 18}, 20591, 0}, {{9999, 12, 31}, 2932896, 4},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.date.DayNumber(), c.dayNumber) << c.date.ToString();
        EXPECT_EQ(CalendarDate::FromDayNumber(c.dayNumber), c.date) << c.dayNumber;
        EXPECT_EQ(c.date.Weekday(), c.weekday) << c.date.ToString();
    }
    // Every day of four years, leap day included, goes there and back.
    for (int n = 19000; n < 19000 + 4 * 366; ++n) {
        const CalendarDate d = CalendarDate::FromDayNumber(n);
        // Asserts rather than expects, so a broken conversion stops at the first bad day.
        ASSERT_EQ(d.DayNumber(), n);
        ASSERT_TRUE(CalendarDate::Parse(d.ToString())) << d.ToString();
    }
}

TEST(Calendar, ARunMaySetTheDate) {
    Calendar::SetToday(CalendarDate{2026, 5, 12});
    EXPECT_EQ(Calendar::Today(), (CalendarDate{2026, 5, 12}));
    // The date set is shared by the whole process; taking it back keeps it from reaching later
    // tests. After that only a lower bound on the year can be checked.
    Calendar::SetToday(std::nullopt);
    EXPECT_GE(Calendar::Today().year, 2024);
}

}  // namespace
