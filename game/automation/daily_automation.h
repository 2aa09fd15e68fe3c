#pragma once

namespace engine {
class ScenarioRunner;
}

namespace game {

// The daily puzzle in scenarios: `daily level FILE` plays that level in place of each day's
// generated one (a week of dailies stays quick), and the dump section `daily`: `today` (the date
// the game sees, YYYY-MM-DD), `streak` (the days in a row that count today), `lastCleared` (a date,
// or null) and `playing` (whether the level on the board is the daily puzzle).
void RegisterDailyAutomation(engine::ScenarioRunner& runner);

}  // namespace game
