#pragma once

#include <array>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/platform/calendar.h"
#include "game/content/level_content.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class MainMenu;

// The main menu's daily puzzle: the Daily button with the streak beneath it, today's puzzle
// played on its own (saved progress untouched), and the month calendar of the days cleared and
// their stars.
class DailyMenu : public engine::Component {
  public:
    engine::Ref<MainMenu> mainMenu;
    // Under the Daily button: "Streak 3", "Cleared today".
    engine::Ref<engine::Text> dailyText;
    engine::Ref<engine::SceneObject> calendarPanel;
    engine::Ref<engine::Text> calendarTitle;  // "May 2026"
    engine::Ref<engine::Text> streakText;
    // One cell per day of the grid, six weeks of seven from Monday: its face and its number.
    std::vector<engine::Ref<engine::Image>> dayFaces;
    std::vector<engine::Ref<engine::Text>> dayNumbers;
    // Under each cleared day's number, the stars its clear paid.
    std::vector<std::array<engine::Ref<engine::Image>, 3>> dayStars;
    // Said when no puzzle could be made today.
    engine::Ref<engine::SceneObject> noDaily;

    void Start() override;

    // Daily: today's puzzle in the gameplay scene.
    void Play();
    // Makes today's puzzle and hands it to the next gameplay scene; false (and says so) when
    // none could be made.
    bool PrepareToday();
    void ShowCalendar();
    void PreviousMonth();
    void NextMonth();
    // The Daily button's line and, when it shows, the calendar, from the saved record.
    void Refresh();
    // The stars the calendar shows lit under `day` of the month it shows.
    int StarsShown(int day) const;
    int shownYear() const { return shownYear_; }
    int shownMonth() const { return shownMonth_; }

  private:
    void FillCalendar();

    int shownYear_ = 0;
    int shownMonth_ = 0;
};

// Scenarios play a small level of their own in place of each day's generated one, so a week of
// dailies stays quick; nothing restores the generated levels.
void PlayDailyLevelInstead(content::LevelRecord level);

}  // namespace game
