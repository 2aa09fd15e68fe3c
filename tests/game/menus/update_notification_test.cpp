#include "game/menus/update_notification.h"

#include <gtest/gtest.h>

#include "game/ads/ads_remote_config_manager.h"
#include "tests/support/engine_fixture.h"

namespace {

class UpdateNotificationTest : public testing_support::EngineTest {};

// The scenes always carry a configuration holder, so only here can a menu start without one.
TEST_F(UpdateNotificationTest, WithoutAConfigurationHolderNothingShowsAndALaterEntryMayAsk) {
    ASSERT_FALSE(game::AdsRemoteConfigManager::Instance);
    game::UpdateNotification::isShown = false;
    engine::SceneObject* panel = engine().CreateObject("updatePanel");
    panel->SetActive(false);
    auto* notice =
        engine().CreateObject("UpdateNotification")->AddComponent<game::UpdateNotification>();
    notice->updatePanel = panel->ref();
    notice->appCurrentVersion = 12;
    Frames(2);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(game::UpdateNotification::isShown);
}

}  // namespace
