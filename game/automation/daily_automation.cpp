/*
 * Lets a scenario put a level file in place of the daily puzzle and reports the daily's progress
 * in the state dump. The command loads the file and hands the level on only if it loaded. The dump
 * section works everything out afresh each time it is asked, from the saved record, today's date,
 * the running level manager and any calendar menu found.
 */
#include "game/automation/daily_automation.h"

#include <filesystem>
#include <string>
#include <vector>

#include "engine/automation/scenario_runner.h"
#include "engine/core/engine.h"
#include "engine/platform/calendar.h"
#include "game/bootstrap/game_context_system.h"
#include "game/content/level_loader.h"
#include "game/levelplay/daily_puzzle.h"
#include "game/levelplay/single_play.h"
#include "game/levelplay/snake_tangle_manager.h"
#include "game/menus/daily_menu.h"
#include "game/records/daily_record.h"

namespace game {

void RegisterDailyAutomation(engine::ScenarioRunner& runner) {
    runner.RegisterCommand("daily level", [](engine::ScenarioRunner& r,
                                             const std::vector<std::string>& args) {
        if (args.size() != 1) {
            return std::string(
                "usage: daily level FILE (relative paths start at the repository root)");
        }
        std::filesystem::path file = args[0];
        if (file.is_relative()) {
            // Relative paths start at the parent of the content folder: with content in
            // /repo/content, "tests/a.json" becomes /repo/tests/a.json.
            file = r.engine().System<GameContextSystem>().context->contentDir.parent_path() / file;
        }
        content::LevelLoad load = content::LoadLevelFile(file);
        // A file that fails to load ends the command with the loader's own error, before the daily
        // level is touched.
        if (!load.level) {
            return "daily level: " + load.error;
        }
        PlayDailyLevelInstead(std::move(*load.level));
        return std::string();
    });
    runner.RegisterDumpSection("daily", [&runner] {
        const DailyState state = DailyStateOf(DailyRecord::Load(), engine::Calendar::Today());
        const SnakeTangleManager* manager = SnakeTangleManager::Instance.get();
        // The tests run left to right, so no pointer is followed before it is known to be set;
        // with no level running this is simply false.
        const bool playing = manager && manager->singlePlay && manager->singlePlay->kind == "daily";
        // What the calendar shows lit under each day of its month, while it is open.
        engine::ScenarioRunner::Json calendarStars = engine::ScenarioRunner::Json::array();
        for (const DailyMenu* menu : runner.engine().FindComponents<DailyMenu>()) {
            const int days =
                engine::CalendarDate::DaysInMonth(menu->shownYear(), menu->shownMonth());
            // Days count from 1 and the list from 0, so day 1 is entry 0 and a 30-day month gives
            // 30 entries. With no calendar menu found the list stays empty.
            for (int day = 1; day <= days; ++day) {
                calendarStars.push_back(menu->StarsShown(day));
            }
        }
        return engine::ScenarioRunner::Json{
            {"stars", DailyRecord::DayStars(state.today)},
            {"calendarStars", std::move(calendarStars)},
            {"today", state.today.ToString()},
            {"streak", state.streak},
            {"lastCleared", state.lastCleared
                                ? engine::ScenarioRunner::Json(state.lastCleared->ToString())
                                : engine::ScenarioRunner::Json(nullptr)},
            {"playing", playing}};
    });
}

}  // namespace game
