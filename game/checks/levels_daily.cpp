/*
 * Turns a date into a level file in three steps: parse the date, make its puzzle, write the text.
 * Each step that fails prints its own message and ends the run there, so a bad date gives 2 before
 * the file is touched. The summary goes to `out` only after the write has succeeded.
 */
#include "game/checks/levels_daily.h"

#include <optional>

#include "engine/platform/calendar.h"
#include "game/content/level_writer.h"
#include "game/levelplay/daily_puzzle.h"

namespace game {

int RunLevelsDaily(const std::string& date, const std::filesystem::path& file, std::ostream& out,
                   std::ostream& err) {
    const std::optional<engine::CalendarDate> day = engine::CalendarDate::Parse(date);
    if (!day) {
        err << "levels daily: \"" << date
            << "\" is no date; expected YYYY-MM-DD from 1970-01-01 to 9999-12-31\n";
        return 2;
    }
    const std::optional<content::LevelRecord> level = DailyLevel(*day);
    if (!level) {
        err << "levels daily: no puzzle could be made for " << day->ToString() << "\n";
        return 1;
    }
    std::string error;
    if (!content::WriteTextFile(file, content::LevelFileText(*level), error)) {
        err << "levels daily: " << error << "\n";
        return 1;
    }
    // Indexed by Weekday() directly, so this order relies on Monday being 0 and Sunday 6.
    static const char* kDays[] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                  "Friday", "Saturday", "Sunday"};
    out << "daily " << day->ToString() << " (" << kDays[day->Weekday()]
        << ", on the curve at level " << DailyCurveLevel(day->Weekday())
        << "): " << level->snakes.size() << " snakes, written to " << file.string() << "\n";
    return 0;
}

}  // namespace game
