#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A day of the calendar (proleptic Gregorian), as the player's clock names it.
struct CalendarDate {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..DaysInMonth

    // "YYYY-MM-DD" of a real day from 1970-01-01 to 9999-12-31; nothing for anything else.
    static std::optional<CalendarDate> Parse(std::string_view text);
    // Days since 1970-01-01 and back; the day number of a valid date is never negative.
    static CalendarDate FromDayNumber(int dayNumber);
    static int DaysInMonth(int year, int month);

    int DayNumber() const;
    // 0 for Monday up to 6 for Sunday.
    int Weekday() const;
    std::string ToString() const;

    auto operator<=>(const CalendarDate&) const = default;
};

// The date the game sees: the device's local date, unless a run sets one (`clock YYYY-MM-DD`,
// tests). Process-wide; main thread only.
class Calendar {
  public:
    static CalendarDate Today();
    static void SetToday(std::optional<CalendarDate> date);
};

}  // namespace engine
