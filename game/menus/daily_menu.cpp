/*
 * Links the saved daily record to the main menu. Refresh and FillCalendar draw the record, and
 * Play gives the main menu a callback that runs PrepareToday. That leaves a SinglePlay in the
 * SinglePlaySystem, whose onWon leads to WinDaily, where the record is written. The calendar's
 * page is held in shownYear_ and shownMonth_, which Start or ShowCalendar must set before
 * FillCalendar can draw anything.
 */
#include "game/menus/daily_menu.h"

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/levelplay/daily_puzzle.h"
#include "game/levelplay/single_play.h"
#include "game/menus/main_menu.h"
#include "game/records/daily_record.h"

namespace game {
namespace {

constexpr const char* kMonths[] = {"January",   "February", "March",    "April",
                                   "May",       "June",     "July",     "August",
                                   "September", "October",  "November", "December"};

constexpr engine::Vec4 kCleared{0.33f, 0.78f, 0.50f, 1.0f};
constexpr engine::Vec4 kToday{1.0f, 0.74f, 0.26f, 1.0f};
constexpr engine::Vec4 kOpen{0.90f, 0.86f, 0.94f, 1.0f};
constexpr engine::Vec4 kAhead{0.96f, 0.94f, 0.97f, 1.0f};
constexpr engine::Vec4 kInkSoft{0.47f, 0.40f, 0.56f, 0.6f};
constexpr engine::Vec4 kInk{0.30f, 0.22f, 0.40f, 1.0f};
constexpr engine::Vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Vec4 kStarLit{1.0f, 0.84f, 0.30f, 1.0f};
constexpr engine::Vec4 kStarPale{0.24f, 0.58f, 0.38f, 1.0f};
constexpr float kNumberOverStars = -12.0f;

std::string DailyLine(const DailyState& state) {
    if (state.clearedToday) {
        return "Cleared today, streak " + std::to_string(state.streak);
    }
    return state.streak > 0 ? "Streak " + std::to_string(state.streak) : "A new puzzle every day";
}

// What winning today's puzzle does: records the day with its stars and pays, once. A replay of
// today pays nothing but keeps its better stars, as a level does; a clock set back keeps nothing.
int WinDaily(engine::CalendarDate today, int snakes, int stars) {
    // Loaded at the moment of the win rather than when the puzzle was prepared, so a clear saved
    // in between counts and the day is not paid twice.
    const DailyRecord record = DailyRecord::Load();
    const DailyClear clear = ClearDaily(record, today, snakes);
    if (!clear.pays) {
        // ClearDaily refuses to pay both for a replay and for a clock set back; clearedToday tells
        // them apart, and only the replay may save stars.
        if (DailyStateOf(record, today).clearedToday) {
            DailyRecord::SaveBestStars(today, stars);
        }
        return 0;
    }
    DailyRecord::SaveClear(today, clear.streak, clear.coins, stars);
    return clear.coins;
}

// Empty means that generated levels are played. The reference lets PlayDailyLevelInstead fill the
// same static that TodaysLevel reads.
std::optional<content::LevelRecord>& LevelInstead() {
    static std::optional<content::LevelRecord> level;
    return level;
}

// Making a day's puzzle takes a moment; one made stays at hand for the rest of the run.
std::optional<content::LevelRecord> TodaysLevel(engine::CalendarDate today) {
    if (LevelInstead()) {
        return LevelInstead();
    }
    static std::optional<engine::CalendarDate> madeFor;
    static std::optional<content::LevelRecord> made;
    // An empty madeFor differs from every date, so the first call makes a level, and a new date
    // makes another. An empty result is kept too: a second try on the same day returns it without
    // making the puzzle again.
    if (madeFor != today) {
        made = DailyLevel(today);
        madeFor = today;
    }
    return made;
}

// A day cleared before stars were kept shows none.
void ShowStars(const std::array<engine::Ref<engine::Image>, 3>& row, int stars) {
    for (std::size_t i = 0; i < row.size(); ++i) {
        if (engine::Image* star = row[i].get()) {
            // Two stars light images 0 and 1 and leave image 2 pale; zero hides all three.
            star->object().SetActive(stars > 0);
            star->color = static_cast<int>(i) < stars ? kStarLit : kStarPale;
        }
    }
}

}  // namespace

void PlayDailyLevelInstead(content::LevelRecord level) {
    LevelInstead() = std::move(level);
}

void DailyMenu::Start() {
    const engine::CalendarDate today = engine::Calendar::Today();
    shownYear_ = today.year;
    shownMonth_ = today.month;
    Refresh();
}

void DailyMenu::Refresh() {
    const DailyState state = DailyStateOf(DailyRecord::Load(), engine::Calendar::Today());
    if (engine::Text* text = dailyText.get()) {
        text->SetText(DailyLine(state));
    }
    if (engine::Text* text = streakText.get()) {
        text->SetText(state.streak == 1 ? "1 day in a row"
                                        : std::to_string(state.streak) + " days in a row");
    }
    FillCalendar();
}

void DailyMenu::Play() {
    if (MainMenu* menu = mainMenu.get()) {
        // The callback holds a Ref, not a bare pointer, because it may run after this menu is
        // gone; it then returns false, as when no puzzle could be made.
        menu->OpenGamePlay([self = refAs<DailyMenu>()] {
            DailyMenu* daily = self.get();
            return daily && daily->PrepareToday();
        });
    }
}

bool DailyMenu::PrepareToday() {
    const engine::CalendarDate today = engine::Calendar::Today();
    // This is a copy, so moving the level out below leaves the one kept by TodaysLevel whole for a
    // replay.
    std::optional<content::LevelRecord> level = TodaysLevel(today);
    if (!level) {
        engine::Log::Error("daily: no puzzle could be made for " + today.ToString());
        if (engine::SceneObject* notice = noDaily.get()) {
            notice->SetActive(true);
        }
        return false;
    }
    const DailyState state = DailyStateOf(DailyRecord::Load(), today);
    auto play = std::make_shared<SinglePlay>();
    play->level = std::move(*level);
    play->kind = "daily";
    // 7 September gives "Daily 7 Sep".
    play->title = "Daily " + std::to_string(today.day) + " " +
                  std::string(kMonths[today.month - 1]).substr(0, 3);
    play->returnScene = "MainMenu";
    // A day already paid, or a clock set back over a paid day, pays nothing: not even the exit
    // coins of a replay.
    play->paysCoins = !state.clearedToday && !state.clockSetBack;
    // The date is captured by value: a puzzle started before midnight and won after it is still
    // recorded for the day it was made for.
    play->onWon = [today](int snakes, int stars) { return WinDaily(today, snakes, stars); };
    engine().System<SinglePlaySystem>().next = std::move(play);
    return true;
}

void DailyMenu::ShowCalendar() {
    const engine::CalendarDate today = engine::Calendar::Today();
    shownYear_ = today.year;
    shownMonth_ = today.month;
    // The page is filled before the panel is switched on, and it goes back to today's month
    // however far the player had paged before.
    Refresh();
    if (engine::SceneObject* panel = calendarPanel.get()) {
        panel->SetActive(true);
    }
}

void DailyMenu::PreviousMonth() {
    // Year * 12 + month puts the months in one running count, so a single comparison works across
    // years. January 1970 is the earliest page.
    if (shownYear_ * 12 + shownMonth_ <= 1970 * 12 + 1) {
        return;
    }
    if (--shownMonth_ < 1) {
        shownMonth_ = 12;
        --shownYear_;
    }
    FillCalendar();
}

void DailyMenu::NextMonth() {
    const engine::CalendarDate today = engine::Calendar::Today();
    // Nothing lies ahead of today to be shown.
    if (shownYear_ * 12 + shownMonth_ >= today.year * 12 + today.month) {
        return;
    }
    // From December 2025 the month steps to 13, which turns into January 2026.
    if (++shownMonth_ > 12) {
        shownMonth_ = 1;
        ++shownYear_;
    }
    FillCalendar();
}

// Reads the star images back instead of the record, so the answer is what FillCalendar last drew.
int DailyMenu::StarsShown(int day) const {
    const engine::CalendarDate first{shownYear_, shownMonth_, 1};
    // The reverse of FillCalendar's cell-to-day step: with a Weekday of 3, day 1 sits in cell 3
    // and day 10 in cell 12.
    const int cell = day - 1 + first.Weekday();
    if (day < 1 || cell < 0 || static_cast<std::size_t>(cell) >= dayStars.size()) {
        return 0;
    }
    int lit = 0;
    for (const engine::Ref<engine::Image>& ref : dayStars[static_cast<std::size_t>(cell)]) {
        const engine::Image* star = ref.get();
        // The exact colour comparison works because ShowStars assigns this same constant.
        lit += star && star->object().activeInHierarchy() && star->color == kStarLit ? 1 : 0;
    }
    return lit;
}

void DailyMenu::FillCalendar() {
    // The month is 0 until Start has run, and kMonths below would be read out of bounds.
    if (shownMonth_ < 1 || shownMonth_ > 12) {
        return;
    }
    if (engine::Text* title = calendarTitle.get()) {
        title->SetText(std::string(kMonths[shownMonth_ - 1]) + " " + std::to_string(shownYear_));
    }
    const engine::CalendarDate first{shownYear_, shownMonth_, 1};
    const int lead = first.Weekday();
    const int days = engine::CalendarDate::DaysInMonth(shownYear_, shownMonth_);
    const std::uint32_t cleared = DailyRecord::MonthDays(shownYear_, shownMonth_);
    const engine::CalendarDate today = engine::Calendar::Today();
    for (std::size_t cell = 0; cell < dayFaces.size(); ++cell) {
        // With a lead of 2, cells 0 and 1 give days -1 and 0 and are hidden, and cell 2 is day 1.
        // In a month of 31 days cell 32 is the last one shown.
        const int day = static_cast<int>(cell) - lead + 1;
        const bool inMonth = day >= 1 && day <= days;
        engine::Image* face = dayFaces[cell].get();
        engine::Text* number = cell < dayNumbers.size() ? dayNumbers[cell].get() : nullptr;
        if (face) {
            face->object().SetActive(inMonth);
        }
        // Past this point day lies within the month, which also keeps the shift below from going
        // negative.
        if (!inMonth || !face) {
            continue;
        }
        // Bit 0 stands for day 1, so day 5 is read from bit 4.
        const bool done = (cleared >> (day - 1)) & 1U;
        const engine::CalendarDate date{shownYear_, shownMonth_, day};
        // Days not cleared get 0, which also hides stars left in this cell by the month shown
        // before.
        const int stars = done ? DailyRecord::DayStars(date) : 0;
        if (cell < dayStars.size()) {
            ShowStars(dayStars[cell], stars);
        }
        // Days to come are paler: nothing can be done on them yet.
        const bool ahead = date > today;
        // Cleared wins over ahead: with the clock set back, a cleared day that now lies in the
        // future stays green.
        face->color = done ? kCleared : ahead ? kAhead : kOpen;
        face->sprite.outlineColor = kToday;
        // The zero matters: cells are reused from month to month, and today's outline would
        // otherwise stay behind.
        face->sprite.outlineWidth = date == today ? 8.0f : 0.0f;
        if (number) {
            // The number makes room for the stars under it.
            if (auto* rect = number->GetComponent<engine::RectTransform>()) {
                rect->anchoredPosition.y = stars > 0 ? kNumberOverStars : 0.0f;
            }
            number->SetText(std::to_string(day));
            number->color = done ? kWhite : ahead ? kInkSoft : kInk;
        }
    }
}

}  // namespace game
