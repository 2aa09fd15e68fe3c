#include "game/menus/update_notification.h"

#include "engine/platform/app_services.h"
#include "game/ads/ads_remote_config_manager.h"

namespace game {

void UpdateNotification::Start() {
    const AdsRemoteConfigManager* config = AdsRemoteConfigManager::Instance.get();
    // Without a configuration (not arrived yet) nothing shows and a later entry asks again.
    if (isShown || !config || appCurrentVersion >= config->GetVersionForUpdate() ||
        !config->CanShowUpdateNotification()) {
        return;
    }
    if (engine::SceneObject* panel = updatePanel.get()) {
        panel->SetActive(true);
    }
    isShown = true;
}

void UpdateNotification::UpdateNow() {
    engine::AppServices::OpenURL(storePagePrefix + engine::AppServices::identifier());
}

}  // namespace game
