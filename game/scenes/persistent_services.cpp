#include "game/scenes/persistent_services.h"

#include "engine/core/engine.h"
#include "game/ads/ads_remote_config_manager.h"
#include "game/ads/analytics_events.h"
#include "game/menus/button_sounds.h"
#include "game/menus/saving_notice.h"
#include "game/scenes/ad_managers.h"
#include "game/scenes/ui_kit.h"

namespace game {
namespace {

// Over every screen's panels and loading overlay, under a full-screen ad.
constexpr int kSavingNoticeOrder = 900;
constexpr double kSavingNoticeSeconds = 5.0;

}  // namespace

void AddPersistentServices(engine::Engine& engine, const content::GameSettings& settings) {
    if (!AnalyticsEvents::instance) {
        engine.CreateObject("AnalyticsEvents")->AddComponent<AnalyticsEvents>();
    }
    if (!ButtonSounds::Instance) {
        engine.CreateObject("ButtonSounds")->AddComponent<ButtonSounds>();
    }
    if (!SavingNotice::Instance) {
        engine::SceneObject* canvas =
            ui::AddCanvas(engine, "SavingNoticeCanvas", kSavingNoticeOrder);
        auto* watcher = canvas->AddComponent<SavingNotice>();
        watcher->notice =
            ui::AddNotice(engine, "savingNotice", canvas, SavingNotice::kText, kSavingNoticeSeconds)
                ->ref();
    }
    // Every scene carries a holder, as every scene a player may start from must; a later one
    // finds the first already live and removes itself.
    engine.CreateObject("AdsRemoteConfigManager")->AddComponent<AdsRemoteConfigManager>();
    AddAdManagers(engine, settings);
}

}  // namespace game
