#include "game/levelplay/daily_puzzle.h"

#include <algorithm>
#include <cmath>

#include "game/puzzle/difficulty_curve.h"
#include "game/puzzle/level_generator.h"
#include "game/puzzle/seeded_random.h"

namespace game {
namespace {

// The daily's own stream of seeds, apart from every catalogue seed.
constexpr std::uint64_t kDailySalt = 0x6461696c79ull;  // "daily"
// A day whose first seed yields no level tries a few more, the same few for everyone.
constexpr int kSeedsPerDay = 4;
constexpr int kStreakBonus = 50;
constexpr int kStreakBonusDays = 7;

}  // namespace

DailyState DailyStateOf(const DailyRecord& record, engine::CalendarDate today) {
    DailyState state;
    state.today = today;
    if (!record.lastCleared) {
        return state;
    }
    const int last = *record.lastCleared;
    const int now = today.DayNumber();
    state.lastCleared = engine::CalendarDate::FromDayNumber(last);
    state.clearedToday = last == now;
    state.clockSetBack = last > now;
    // A streak set back in time is kept as it was: the record is not the clock's to undo.
    state.streak = last == now || last == now - 1 || state.clockSetBack ? record.streak : 0;
    return state;
}

DailyClear ClearDaily(const DailyRecord& record, engine::CalendarDate today, int snakes) {
    const DailyState state = DailyStateOf(record, today);
    DailyClear clear;
    if (state.clearedToday || state.clockSetBack) {
        return clear;
    }
    clear.pays = true;
    clear.streak = std::min(state.streak + 1, DailyRecord::kMaxStreak);
    clear.coins = DailyReward(snakes, clear.streak);
    return clear;
}

int DailyReward(int snakes, int streak) {
    return 30 * std::max(snakes, 0) + kStreakBonus * std::clamp(streak, 0, kStreakBonusDays);
}

int DailyCurveLevel(int weekday) {
    const int first = puzzle::kNormalLevels / 2 + 1;
    const int last = puzzle::kNormalLevels;
    const double step = static_cast<double>(last - first) / 6.0;
    return first + static_cast<int>(std::lround(step * std::clamp(weekday, 0, 6)));
}

std::uint64_t DailySeed(engine::CalendarDate date) {
    return puzzle::Mix(kDailySalt ^ static_cast<std::uint64_t>(date.DayNumber()));
}

std::optional<content::LevelRecord> DailyLevel(engine::CalendarDate date) {
    // The day's puzzle is the day's whole challenge, never a breather: one level on, if the
    // curve rests there.
    int number = DailyCurveLevel(date.Weekday());
    while (puzzle::TargetFor(number, false).breather) {
        ++number;
    }
    const puzzle::LevelTarget target = puzzle::TargetFor(number, false);
    std::uint64_t seed = DailySeed(date);
    for (int attempt = 0; attempt < kSeedsPerDay; ++attempt, seed = puzzle::Mix(seed)) {
        if (std::optional<puzzle::GeneratedLevel> level = puzzle::GenerateLevel(target, seed)) {
            return std::move(level->record);
        }
    }
    return std::nullopt;
}

}  // namespace game
