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
    return stored & ((std::uint32_t{1} << days) - 1);
}

void DailyRecord::SaveClear(engine::CalendarDate day, int streak, int coins) {
    const std::uint32_t days = MonthDays(day.year, day.month) | (std::uint32_t{1} << (day.day - 1));
    std::vector<std::pair<std::string, int>> values{
        {kLastCleared, day.DayNumber()},
        {kStreak, std::min(streak, kMaxStreak)},
        {MonthKey(day.year, day.month), static_cast<int>(days)},
        {"Coins", SaturatingAdd(SaveData::Coins(), coins)}};
    engine::Preferences::SetInts(values);
}

}  // namespace game
