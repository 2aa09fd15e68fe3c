#pragma once

#include <cstdint>
#include <optional>

#include "engine/platform/calendar.h"
#include "game/content/level_content.h"
#include "game/records/daily_record.h"

namespace game {

// The daily puzzle's rules, on plain values: what today's record says, what clearing today pays,
// and which level today's is. The saved record is game/records' DailyRecord.

struct DailyState {
    engine::CalendarDate today;
    // The days in a row that count today: the record's streak while it reaches today or
    // yesterday, else 0 (a day was missed).
    int streak = 0;
    bool clearedToday = false;
    // The record lies after today: the clock was set back. Nothing pays until today passes it.
    bool clockSetBack = false;
    std::optional<engine::CalendarDate> lastCleared;
};

DailyState DailyStateOf(const DailyRecord& record, engine::CalendarDate today);

struct DailyClear {
    bool pays = false;  // false: today was cleared already, or the clock was set back
    int streak = 0;     // the streak with today (when it pays)
    int coins = 0;
};

// What clearing today's daily of `snakes` snakes comes to.
DailyClear ClearDaily(const DailyRecord& record, engine::CalendarDate today, int snakes);

// A level's worth (30 a snake) and a bonus for every day of the streak, up to a week.
int DailyReward(int snakes, int streak);

// The catalogue level whose target the daily of `weekday` (0 Monday .. 6 Sunday) takes: across
// the later chapters of the catalogue, lightest on Monday, hardest on Sunday. The one place that
// puts the daily on the difficulty curve.
int DailyCurveLevel(int weekday);

// From the date alone, so everyone gets the same puzzle that day, online or not.
std::uint64_t DailySeed(engine::CalendarDate date);

// The daily level of `date`, made by the level generator; nothing if it could make none.
std::optional<content::LevelRecord> DailyLevel(engine::CalendarDate date);

}  // namespace game
