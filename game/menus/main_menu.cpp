/*
 * Sets up the main menu on entry and carries out what its buttons ask for. Start decides whether
 * the test buttons show and names the next level, then leaves the volumes, the banner and the
 * opening event to a timed sequence. The level and chapter are worked out from saved progress at
 * each call, with no copy kept here. Play and OpenGamePlay both end in LoadScene, which raises the
 * loading panel before the scene changes.
 */
#include "game/menus/main_menu.h"

#include "engine/core/engine.h"
#include "engine/platform/app_services.h"
#include "game/ads/analytics_events.h"
#include "game/ads/max_manager.h"
#include "game/ads/norv_ads_manager.h"
#include "game/levelplay/level_progress.h"
#include "game/levelplay/loading_bar.h"
#include "game/menus/setting.h"
#include "game/puzzle/chapters.h"
#include "game/records/save_data.h"

namespace game {

void MainMenu::Start() {
    // The test buttons (the level picker, free coins) hide in builds whose mediation manager
    // serves live ads.
    const MaxManager* mediation = MaxManager::Instance.get();
    // With no mediation manager this is false, so the test buttons show.
    const bool live = mediation && mediation->adType == AdType::LiveAds;
    for (engine::SceneObject* button : {UI.testLevelBtn.get(), addCoinsBtn.get()}) {
        if (button) {
            button->SetActive(!live);
        }
    }
    UpdatePlayLevel();
    StartSequence(StartDelay());
}

engine::Sequence MainMenu::StartDelay() {
    if (audioMixer) {
        Setting::ApplySavedVolumes(*audioMixer);
    }
    co_await delay0_1;
    Norv_AdsManager::ShowBanner();
    co_await delay0_1;
    AnalyticsEvents::Event("menu_started", "menu_started", "started");
}

void MainMenu::Play() {
    SaveData::isFromStart = true;
    OpenGamePlay();
}

void MainMenu::OpenGamePlay(std::function<bool()> prepare) {
    StartSequence(LoadScene("GamePlay", false, std::move(prepare)));
}

void MainMenu::UpdateCoins() {
    if (engine::Text* text = UI.coinsText.get()) {
        text->SetText(std::to_string(SaveData::Coins()));
    }
}

void MainMenu::UpdatePlayLevel() {
    engine::Text* text = UI.playLevelText.get();
    if (!text) {
        return;
    }
    // Both counts start at 0. With either list empty there is no level to name, so ChooseLevel is
    // not reached.
    if (levelCount < 1 || bossLevelCount < 1) {
        text->SetText("");
        if (engine::SceneObject* card = UI.chapterCard.get()) {
            card->SetActive(false);
        }
        return;
    }
    const SavedProgress saved{SaveData::TangleSnakeLevel(), SaveData::SnakeBossLevel()};
    const LevelChoice next = ChooseLevel(saved, levelCount, bossLevelCount);
    text->SetText(LevelTitle(next));
    ShowChapter(next);
}

void MainMenu::ShowChapter(LevelChoice next) {
    // A boss level closes the ten levels before it, so it counts in their chapter.
    const int level = next.boss ? kLevelsPerBoss * (next.bossIndex + 1) : next.levelIndex + 1;
    const puzzle::Chapter chapter = puzzle::ChapterOf(level);
    // A boss shares the number of the level it closes: with ten levels to a boss, bossIndex 1
    // gives 20, as levelIndex 19 does. The extra one puts its count a step ahead of that level's.
    const int done = puzzle::LevelsIntoChapter(level) + (next.boss ? 1 : 0);
    if (engine::Text* name = UI.chapterText.get()) {
        name->SetText("Chapter " + std::to_string(chapter.number) + ": " + chapter.name);
    }
    if (engine::Text* progress = UI.chapterProgressText.get()) {
        progress->SetText(std::to_string(done) + " / " + std::to_string(puzzle::kChapterLevels));
    }
    if (engine::Image* bar = UI.chapterBar.get()) {
        // The cast keeps the fraction; whole-number division would give 0 for a part-filled
        // chapter.
        bar->fillAmount = static_cast<float>(done) / puzzle::kChapterLevels;
    }
}

void MainMenu::AddCoins() {
    SaveData::AddCoins(1000);
}

void MainMenu::MoreGames() {
    OpenStore(developerPage);
}

void MainMenu::RateUs() {
    OpenStore(storePagePrefix + engine::AppServices::identifier());
}

void MainMenu::OpenStore(const std::string& address) {
    // Offline the store cannot load, so the player hears why nothing opens instead of waiting.
    const bool opened =
        Norv_AdsManager::IsInternetAvailable() && engine::AppServices::OpenURL(address);
    // Covers both cases: no connection, where OpenURL is not tried, and an address OpenURL could
    // not open.
    if (engine::SceneObject* notice = storeUnavailable.get(); notice && !opened) {
        notice->SetActive(true);
    }
}

// The name and `prepare` are taken by value because the sequence outlives the call that starts it;
// a reference could dangle after the first wait.
engine::Sequence MainMenu::LoadScene(std::string sceneName, bool doProgress,
                                     std::function<bool()> prepare) {
    if (engine::SceneObject* panel = UI.loadingPanel.get()) {
        panel->SetActive(true);
    }
    if (engine::Image* bar = UI.fillBar.get()) {
        bar->fillAmount = 0.0f;
    }
    if (engine::Text* text = UI.progressText.get()) {
        text->SetText("0%");
    }
    engine().SetTimeScale(1.0);
    if (doProgress) {
        if (engine::Image* bar = UI.fillBar.get()) {
            FillLoadingBar(*bar, UI.progressText.get(), 2.0, object());
        }
        const engine::WaitForSeconds wait{2.0};
        co_await wait;
    }
    Norv_AdsManager::HideBanner();
    // Gives the loading panel time to appear before `prepare`, which can take a moment.
    co_await delay0_1;
    // An empty `prepare` counts as a yes. A refusal takes the panel down, brings the banner back
    // and ends before the scene change.
    if (prepare && !prepare()) {
        if (engine::SceneObject* panel = UI.loadingPanel.get()) {
            panel->SetActive(false);
        }
        Norv_AdsManager::ShowBanner();
        co_return;
    }
    engine().scenes().LoadSceneAsync(sceneName);
}

}  // namespace game
