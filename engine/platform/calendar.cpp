/*
 * Converts calendar dates to and from text, day numbers and weekdays, and supplies today's date.
 * Parse vets its input through ReadNumber and DaysInMonth, while Weekday works from DayNumber. The
 * day arithmetic checks nothing, so the fields must already form a real date. Today prefers the
 * override, held in one unguarded variable, over the device clock.
 */
#include "engine/platform/calendar.h"

#include <charconv>
#include <cstdio>
#include <ctime>

namespace engine {
namespace {

std::optional<CalendarDate> todayOverride;

bool LeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

bool ReadNumber(std::string_view text, int& out) {
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, out);
    // Digits must fill the whole text: from_chars stops at the first other character, so "1x"
    // reads 1 but leaves at short of end.
    return error == std::errc() && at == end;
}

}  // namespace

int CalendarDate::DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) {
        return 0;
    }
    return kDays[month - 1] + (month == 2 && LeapYear(year) ? 1 : 0);
}

std::optional<CalendarDate> CalendarDate::Parse(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
        return std::nullopt;
    }
    CalendarDate d;
    if (!ReadNumber(text.substr(0, 4), d.year) || !ReadNumber(text.substr(5, 2), d.month) ||
        !ReadNumber(text.substr(8, 2), d.day)) {
        return std::nullopt;
    }
    // from_chars accepts a minus sign, so a month of "-1" gets this far and is turned away here.
    if (d.year < 1970 || d.month < 1 || d.month > 12 || d.day < 1 ||
        d.day > DaysInMonth(d.year, d.month)) {
        return std::nullopt;
    }
    return d;
}

// Howard Hinnant's days-from-civil and its inverse, on March-based years of 400-year eras.
int CalendarDate::DayNumber() const {
    // Starting the year in March puts the leap day last. 1970-01-01 gives y 1969, era 4, yoe 369,
    // doy 306 and doe 135080, and 584388 + 135080 - 719468 is 0.
    const int y = year - (month <= 2 ? 1 : 0);
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    const int doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

CalendarDate CalendarDate::FromDayNumber(int dayNumber) {
    const int z = dayNumber + 719468;
    const int era = (z >= 0 ? z : z - 146096) / 146097;
    const int doe = z - era * 146097;
    const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int mp = (5 * doy + 2) / 153;
    CalendarDate d;
    d.day = doy - (153 * mp + 2) / 5 + 1;
    d.month = mp + (mp < 10 ? 3 : -9);
    d.year = yoe + era * 400 + (d.month <= 2 ? 1 : 0);
    return d;
}

int CalendarDate::Weekday() const {
    // 1970-01-01 was a Thursday.
    const int n = DayNumber();
    // Day 0 gives 3, Thursday; adding 7 keeps the remainder of a negative day number from going
    // below zero.
    return ((n % 7) + 7 + 3) % 7;
}

std::string CalendarDate::ToString() const {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    return text;
}

CalendarDate Calendar::Today() {
    if (todayOverride) {
        return *todayOverride;
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (!localtime_r(&now, &local)) {
        // A failed conversion yields the default date, 1970-01-01.
        return {};
    }
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

void Calendar::SetToday(std::optional<CalendarDate> date) {
    todayOverride = date;
}

}  // namespace engine
