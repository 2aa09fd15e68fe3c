#include "game/levelplay/snake_tangle_manager.h"

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/render/line_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ads/analytics_events.h"
#include "game/ads/norv_ads_manager.h"
#include "game/levelplay/loading_bar.h"
#include "game/levelplay/save_data.h"
#include "game/levelplay/snake_level.h"

namespace game {
namespace {

void Show(const engine::Ref<engine::SceneObject>& object, bool show) {
    if (engine::SceneObject* o = object.get()) {
        o->SetActive(show);
    }
}

void ShowOwner(const engine::Ref<engine::Text>& text, bool show) {
    if (engine::Text* t = text.get()) {
        t->object().SetActive(show);
    }
}

void SetText(const engine::Ref<engine::Text>& text, std::string value) {
    if (engine::Text* t = text.get()) {
        t->SetText(std::move(value));
    }
}

// Shows the level at `index` and has it build its snakes; hides every other one of the list.
void ShowOnly(const std::vector<engine::Ref<SnakeLevel>>& list, int index) {
    for (int i = 0; i < static_cast<int>(list.size()); ++i) {
        SnakeLevel* level = list[static_cast<std::size_t>(i)].get();
        if (!level) {
            continue;
        }
        level->object().SetActive(i == index);
        if (i == index) {
            level->InitSnakes();
        }
    }
}

void HideAll(const std::vector<engine::Ref<SnakeLevel>>& list) {
    ShowOnly(list, -1);
}

}  // namespace

void SnakeTangleManager::Awake() {
    if (!Instance) {
        Instance = refAs<SnakeTangleManager>();
    }
    ShowLoading(1.5f);
    ResetValues();
    MyStart();
    Invoke("CheckInternetConnection", 1.8, [this] { CheckInternetConnection(); });
}

void SnakeTangleManager::ResetValues() {
    levelFailed = false;
    rewardAmount = 0;
    snakeExits = 0;
    stopInput = false;
    Show(UI.pauseBtn, true);
    Show(UI.restartBtn, true);
    CheckAlerts();
}

void SnakeTangleManager::CheckAlerts() {
    if (SaveData::isBossLevel && !SaveData::isBossAlertShown()) {
        SaveData::isBossAlertShown(true);
        Show(UI.bossLevelAlert, true);
        stopInput = true;
    }
    if (currentLevel == 10 && !SaveData::isTrapAlertShown() && !SaveData::isBossLevel) {
        SaveData::isTrapAlertShown(true);
        Show(UI.trapAlert, true);
        stopInput = true;
    }
}

void SnakeTangleManager::MyStart() {
    stopInput = true;
    if (levels.empty() || bossLevels.empty()) {
        // The loader refuses such a catalogue; a scene wired by hand could still get here.
        engine::Log::Error(
            "SnakeTangleManager: level start needs at least one level and one boss level");
        return;
    }
    if (SaveData::isFromStart) {
        currentLevel = SaveData::TangleSnakeLevel();
        currentBossLevel = SaveData::SnakeBossLevel();
    }
    SaveData::isBossLevel = false;
    const int levelNumber = currentLevel;
    const int bossNumber = currentBossLevel;
    currentLevel = levelNumber - 1;
    currentBossLevel = bossNumber - 1;
    // Boss k comes when the saved level is 10k + 1 and the saved boss is k: after levels 10, 20...
    if (bossNumber == levelNumber / 10 && (levelNumber - 1) % 10 == 0) {
        SaveData::isBossLevel = true;
    }
    if (currentLevel >= static_cast<int>(levels.size())) {
        currentLevel = 0;
    }
    if (SaveData::isBossLevel) {
        if (currentBossLevel >= static_cast<int>(bossLevels.size())) {
            currentBossLevel = 0;
        }
        SetText(UI.levelText, "Boss Level " + std::to_string(currentBossLevel + 1));
        SnakeLevel* boss = bossLevels.at(static_cast<std::size_t>(currentBossLevel)).get();
        movesLeft = boss ? boss->totalMoves : 0;
        ShowOwner(UI.movesText, true);
        SetText(UI.movesText, "Moves " + std::to_string(movesLeft));
        HideAll(levels);
        ShowOnly(bossLevels, currentBossLevel);
        totalSnakes = boss ? static_cast<int>(boss->snakes.size()) : 0;
    } else {
        SetText(UI.levelText, "Level " + std::to_string(currentLevel + 1));
        ShowOwner(UI.movesText, false);
        ShowOnly(levels, currentLevel);
        HideAll(bossLevels);
        SnakeLevel* level = levels.at(static_cast<std::size_t>(currentLevel)).get();
        totalSnakes = level ? static_cast<int>(level->snakes.size()) : 0;
    }
    Norv_AdsManager::ShowBanner();
    if (!Norv_AdsManager::IsRewardedInterstitialAvailable()) {
        Norv_AdsManager::RequestRewardedInter();
    }
    const std::string event = "snake_level_start_" + std::to_string(SaveData::TangleSnakeLevel());
    AnalyticsEvents::Event(event, event, "started");
}

void SnakeTangleManager::ShowLoading(float time) {
    Show(UI.loadingPanel, true);
    engine::Image* bar = UI.fillBar.get();
    if (!bar) {
        return;
    }
    engine::Ref<SnakeTangleManager> self = refAs<SnakeTangleManager>();
    FillLoadingBar(*bar, UI.progressText.get(), time, object(), [self] {
        if (SnakeTangleManager* manager = self.get()) {
            Show(manager->UI.loadingPanel, false);
            manager->stopInput = false;
            manager->CheckAlerts();
        }
    });
}

engine::Sequence SnakeTangleManager::LoadScene(std::string sceneName, bool doProgress) {
    Show(UI.loadingPanel, true);
    if (engine::Image* bar = UI.fillBar.get()) {
        bar->fillAmount = 0.0f;
    }
    SetText(UI.progressText, "0%");
    engine().SetTimeScale(1.0);
    if (doProgress) {
        if (engine::Image* bar = UI.fillBar.get()) {
            FillLoadingBar(*bar, UI.progressText.get(), 2.0, object());
        }
        co_await delay_1;
        co_await delay_1;
    }
    Norv_AdsManager::HideBanner();
    co_await delay0_1;
    engine().scenes().LoadSceneAsync(sceneName);
}

void SnakeTangleManager::Restart() {
    StartSequence(LoadScene(engine().scenes().activeSceneName(), false));
}

void SnakeTangleManager::MainMenu() {
    StartSequence(LoadScene("MainMenu", true));
}

void SnakeTangleManager::Next() {
    ResetValues();
    Show(UI.levelCompletePanel, false);
}

void SnakeTangleManager::Pause() {
    if (engine::AudioSource* music = Sfx.BGM.get()) {
        music->Pause();
    }
    stopInput = true;
    Show(UI.pausePanel, true);
    Norv_AdsManager::ShowInterstitial();
}

void SnakeTangleManager::Resume() {
    if (engine::AudioSource* music = Sfx.BGM.get()) {
        music->Play();
    }
    stopInput = false;
    Show(UI.pausePanel, false);
    Norv_AdsManager::ShowBanner();
}

void SnakeTangleManager::CheckInternetConnection() {
    Norv_AdsManager::CheckNetworkConnection();
}

engine::Sequence SnakeTangleManager::UpdateTutorial() {
    if (engine::SceneObject* hand = handIcon.get()) {
        engine().Destroy(hand);
    }
    if (tutorialRoutine) {
        StopSequence(tutorialRoutine);
    }
    tutorialPath.clear();
    co_await delay0_1;
    if (!handIcon) {
        if (engine::LineRenderer* line = tutorialLine.get()) {
            line->SetPositionCount(0);
        }
    }
}

}  // namespace game
