#include "game/scenes/persistent_services.h"

#include "engine/core/engine.h"
#include "game/ads/ads_remote_config_manager.h"
#include "game/ads/analytics_events.h"
#include "game/menus/button_sounds.h"
#include "game/scenes/ad_managers.h"

namespace game {

void AddPersistentServices(engine::Engine& engine, const content::GameSettings& settings) {
    if (!AnalyticsEvents::instance) {
        engine.CreateObject("AnalyticsEvents")->AddComponent<AnalyticsEvents>();
    }
    if (!ButtonSounds::Instance) {
        engine.CreateObject("ButtonSounds")->AddComponent<ButtonSounds>();
    }
    // Every scene carries a holder, as every scene a player may start from must; a later one
    // finds the first already live and removes itself.
    engine.CreateObject("AdsRemoteConfigManager")->AddComponent<AdsRemoteConfigManager>();
    AddAdManagers(engine, settings);
}

}  // namespace game
