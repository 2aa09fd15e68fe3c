#include "game/menus/main_menu.h"

#include "engine/core/engine.h"
#include "engine/platform/app_services.h"
#include "game/ads/analytics_events.h"
#include "game/ads/norv_ads_manager.h"
#include "game/levelplay/loading_bar.h"
#include "game/records/save_data.h"

namespace game {
namespace {

constexpr float kOnDb = 0.0f;
constexpr float kOffDb = -80.0f;

}  // namespace

void MainMenu::Start() {
    // The picker button hides only in builds whose mediation manager serves live ads; no such
    // manager exists in this build, so it shows.
    if (engine::SceneObject* button = UI.testLevelBtn.get()) {
        button->SetActive(true);
    }
    StartSequence(StartDelay());
}

engine::Sequence MainMenu::StartDelay() {
    if (audioMixer) {
        audioMixer->SetFloat("Sound", SaveData::Sound() ? kOnDb : kOffDb);
        audioMixer->SetFloat("Music", SaveData::Music() ? kOnDb : kOffDb);
    }
    co_await delay0_1;
    Norv_AdsManager::ShowBanner();
    co_await delay0_1;
    AnalyticsEvents::Event("menu_started", "menu_started", "started");
}

void MainMenu::Play() {
    SaveData::isFromStart = true;
    StartSequence(LoadScene("GamePlay", false));
}

void MainMenu::UpdateCoins() {
    if (engine::Text* text = UI.coinsText.get()) {
        text->SetText(std::to_string(SaveData::Coins()));
    }
}

void MainMenu::AddCoins() {
    SaveData::AddCoins(1000);
}

void MainMenu::MoreGames() {
    engine::AppServices::OpenURL(developerPage);
}

void MainMenu::RateUs() {
    engine::AppServices::OpenURL(storePagePrefix + engine::AppServices::identifier());
}

engine::Sequence MainMenu::LoadScene(std::string sceneName, bool doProgress) {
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
    co_await delay0_1;
    engine().scenes().LoadSceneAsync(sceneName);
}

}  // namespace game
