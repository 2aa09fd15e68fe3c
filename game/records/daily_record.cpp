/*
 * Keeps the daily puzzle's progress in the preference store and checks it on the way out. Load
 * repairs the streak against the last cleared day, while the month's bit mask decides whether a
 * day counts as cleared: DayStars and SaveBestStars both consult it before touching a star count.
 * SaveClear gathers the day, streak, mask, stars and new coin balance into a single SetInts call.
 */
#include "game/records/daily_record.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/preferences.h"
#include "game/records/save_data.h"

namespace game {
namespace {

constexpr const char* kLastCleared = "DailyLastCleared";
constexpr const char* kStreak = "DailyStreak";

std::string MonthKey(int year, int month) {
    char key[32];
    std::snprintf(key, sizeof key, "DailyDays%04d%02d", year, month);
    return key;
}

constexpr int kLastDay = 2'932'896;  // 9999-12-31

std::string StarsKey(engine::CalendarDate day) {
    char key[32];
    std::snprintf(key, sizeof key, "DailyStars%04d%02d%02d", day.year, day.month, day.day);
    return key;
}

int StarsKept(int stars) {
    return std::clamp(stars, 1, DailyRecord::kMaxStars);
}

bool Cleared(engine::CalendarDate day) {
    return (DailyRecord::MonthDays(day.year, day.month) >> (day.day - 1)) & 1U;
}

}  // namespace

DailyRecord DailyRecord::Load() {
    DailyRecord record;
    if (engine::Preferences::HasKey(kLastCleared)) {
        const int day = engine::Preferences::GetInt(kLastCleared);
        if (day >= 0 && day <= kLastDay) {
            record.lastCleared = day;
        }
    }
    const int streak = engine::Preferences::GetInt(kStreak, 0);
    // A streak without a valid last day counts for nothing. One out of range isn't clamped: 250000
    // beside a valid day becomes 0 here and then 1 below.
    record.streak = record.lastCleared && streak >= 1 && streak <= kMaxStreak ? streak : 0;
    if (record.lastCleared && record.streak == 0) {
        // A day cleared is a streak of at least that day.
        record.streak = 1;
    }
    return record;
}

std::uint32_t DailyRecord::MonthDays(int year, int month) {
    const int days = engine::CalendarDate::DaysInMonth(year, month);
    if (days == 0) {
        return 0;
    }
    const auto stored =
        static_cast<std::uint32_t>(engine::Preferences::GetInt(MonthKey(year, month), 0));
    // For a 30-day month the mask is 0x3FFFFFFF. The longest month shifts by 31, still within the
    // 32-bit type.
    return stored & ((std::uint32_t{1} << days) - 1);
}

int DailyRecord::DayStars(engine::CalendarDate day) {
    if (!Cleared(day)) {
        return 0;
    }
    const int stars = engine::Preferences::GetInt(StarsKey(day), 0);
    return stars >= 1 && stars <= kMaxStars ? stars : 0;
}

void DailyRecord::SaveClear(engine::CalendarDate day, int streak, int coins, int stars) {
    // Adding the bit to the mask already stored keeps the month's other days; clearing the same
    // day twice changes nothing in it.
    const std::uint32_t days = MonthDays(day.year, day.month) | (std::uint32_t{1} << (day.day - 1));
    std::vector<std::pair<std::string, int>> values{
        {kLastCleared, day.DayNumber()},
        {kStreak, std::min(streak, kMaxStreak)},
        {MonthKey(day.year, day.month), static_cast<int>(days)},
        {StarsKey(day), StarsKept(stars)},
        {"Coins", SaturatingAdd(SaveData::Coins(), coins)}};
    engine::Preferences::SetInts(values);
}

void DailyRecord::SaveBestStars(engine::CalendarDate day, int stars) {
    // Clamping first means a replay paying 0 counts as 1, which still fills in a cleared day whose
    // star count reads as 0.
    if (Cleared(day) && StarsKept(stars) > DayStars(day)) {
        engine::Preferences::SetInt(StarsKey(day), StarsKept(stars));
    }
}

}  // namespace game
