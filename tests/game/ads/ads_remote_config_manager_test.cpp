/*
 * Checks how fetched remote values reach the ad switches of AdsRemoteConfigManager and the shared
 * interstitial gap, Norv_AdsManager::timeToShowInter. The holder subscribes and fetches in its
 * first frame, and the service answers after a fixed latency. An answer replaces the whole set: a
 * key the server lacks becomes false or 0 and does not keep its construction value. Tests
 * therefore set the server values, create the holder, wait for the answer and then read the
 * fields.
 */
#include "game/ads/ads_remote_config_manager.h"

#include <gtest/gtest.h>

#include "game/ads/norv_ads_manager.h"
#include "sdk/remote_config/remote_config_service.h"
#include "tests/support/engine_fixture.h"

namespace {

using game::AdsRemoteConfigManager;
using game::PlaceholderName;

// The placements that have a switch of their own. Tests use the value 4 for a placement outside
// this list.
constexpr PlaceholderName kPlacements[] = {
    PlaceholderName::MainMenu, PlaceholderName::LevelComplete, PlaceholderName::LevelFailed,
    PlaceholderName::GamePaused};

class AdsRemoteConfigManagerTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The instance is static and outlives an engine; a leftover from an earlier test could
        // make a new holder count as the second one.
        AdsRemoteConfigManager::Instance.reset();
        // A marker that no test's configuration produces: the values used here are 0, 5, 30 and
        // the default 45. Finding 90 later proves that nothing was written to the gap.
        game::Norv_AdsManager::timeToShowInter = 90;
        sdk::RemoteConfigSettings settings;
        settings.fetchLatencySeconds = 0.5;
        Service().Configure(settings);
    }
    sdk::RemoteConfigService& Service() { return engine().System<sdk::RemoteConfigService>(); }
    // Only creates the component; the fetch starts when a frame runs. The pointer belongs to the
    // engine and ends with its object.
    AdsRemoteConfigManager* CreateHolder() {
        return engine()
            .CreateObject("AdsRemoteConfigManager")
            ->AddComponent<AdsRemoteConfigManager>();
    }
    // Lets the holder's first frame fetch and the answer arrive.
    void Fetch() { RunFor(0.6); }
};

// One frame is enough to subscribe and send the fetch but not to receive the answer, hence one
// subscriber, one pending fetch and isInitialize still false. Until then ads are allowed
// everywhere.
TEST_F(AdsRemoteConfigManagerTest, BeforeAnyFetchTheConstructionValuesHold) {
    AdsRemoteConfigManager* holder = CreateHolder();
    Frames(1);
    EXPECT_FALSE(holder->isInitialize);
    EXPECT_TRUE(holder->isAdmobPriority && holder->useAppOpen && holder->useBannerAd &&
                holder->useRewardedInter && holder->useNoInternetPopup && holder->useAdmobAppOpen &&
                holder->useAdmobBanner && holder->useInterstitial && holder->useRewarded);
    EXPECT_FALSE(holder->hideAllAds);
    EXPECT_EQ(holder->showAdsAfter, 1);
    EXPECT_EQ(holder->timeToShowAD, 45);
    EXPECT_FLOAT_EQ(holder->currentVersion, 0.0f);
    EXPECT_EQ(holder->GetVersionForUpdate(), 0);
    EXPECT_FALSE(holder->CanShowUpdateNotification());
    for (PlaceholderName p : kPlacements) {
        EXPECT_TRUE(holder->CanShowInterstitialAd(p));
    }
    // The holder's own default of 45 is not copied to the shared gap; only a completed fetch
    // writes it.
    EXPECT_EQ(game::Norv_AdsManager::timeToShowInter, 90);
    EXPECT_EQ(Service().subscriberCount(), 1);
    EXPECT_EQ(Service().pendingFetches(), 1);
}

// Keys do not simply repeat the field names: isAdmobPriority is read from "AdmobPriority",
// currentVersion from "Version", and the case of the first letter varies. The four numbers 2.5, 4,
// 13 and 30 all differ, so two numeric fields reading each other's key would be noticed.
TEST_F(AdsRemoteConfigManagerTest, EveryKeyIsReadUnderItsOwnSpelling) {
    // Each switch starts opposite to what the server says, so a key read under a wrong name
    // (which falls back to false or 0) shows up.
    Service().Configure({0.5,
                         {{"UseAppOpen", true},
                          {"UseMainMenu", true},
                          {"UseLevelComplete", true},
                          {"UseLevelFailed", true},
                          {"UseGamePaused", true},
                          {"UseBannerAd", true},
                          {"UseRewardedInter", true},
                          {"hideAllAds", true},
                          {"AdmobPriority", true},
                          {"CanShowUpdateNotification", true},
                          {"UseNoInternetPopup", true},
                          {"useAdmobAppOpen", true},
                          {"useAdmobBanner", true},
                          {"useInterstitial", true},
                          {"useRewarded", true},
                          {"Version", 2.5},
                          {"ShowAdsAfter", 4},
                          {"VersionForUpdate", 13},
                          {"timeToShowAD", 30}}});
    AdsRemoteConfigManager* holder = CreateHolder();
    Fetch();
    ASSERT_TRUE(holder->isInitialize);
    EXPECT_TRUE(holder->useAppOpen && holder->useMainMenu && holder->useLevelComplete &&
                holder->useLevelFailed && holder->useGamePaused && holder->useBannerAd &&
                holder->useRewardedInter && holder->hideAllAds && holder->isAdmobPriority &&
                holder->useNoInternetPopup && holder->useAdmobAppOpen && holder->useAdmobBanner &&
                holder->useInterstitial && holder->useRewarded);
    EXPECT_TRUE(holder->CanShowUpdateNotification());
    EXPECT_FLOAT_EQ(holder->currentVersion, 2.5f);
    EXPECT_EQ(holder->showAdsAfter, 4);
    EXPECT_EQ(holder->GetVersionForUpdate(), 13);
    EXPECT_EQ(holder->timeToShowAD, 30);
    // The fetched gap goes to two places, the holder's field and the static that paces
    // interstitials; both must agree.
    EXPECT_EQ(game::Norv_AdsManager::timeToShowInter, 30);
}

// The server sends one key only, so every other switch is off merely because it is missing.
// Someone who sets hideAllAds alone thus also turns off the update notification and the
// no-internet popup.
TEST_F(AdsRemoteConfigManagerTest, OnlyHideAllAdsSwitchesEverythingOffAndTheGapToZero) {
    Service().SetServerValue("hideAllAds", true);
    AdsRemoteConfigManager* holder = CreateHolder();
    Fetch();
    ASSERT_TRUE(holder->isInitialize);
    EXPECT_TRUE(holder->hideAllAds);
    EXPECT_FALSE(holder->isAdmobPriority || holder->useAppOpen || holder->useMainMenu ||
                 holder->useLevelComplete || holder->useLevelFailed || holder->useGamePaused ||
                 holder->useBannerAd || holder->useRewardedInter || holder->useNoInternetPopup ||
                 holder->useAdmobAppOpen || holder->useAdmobBanner || holder->useInterstitial ||
                 holder->useRewarded || holder->CanShowUpdateNotification());
    for (PlaceholderName p : kPlacements) {
        EXPECT_FALSE(holder->CanShowInterstitialAd(p));
    }
    // A placement without a switch is normally allowed, so a refusal here can only come from
    // hideAllAds.
    EXPECT_FALSE(holder->CanShowInterstitialAd(static_cast<PlaceholderName>(4)));
    EXPECT_EQ(holder->showAdsAfter, 0);
    EXPECT_EQ(game::Norv_AdsManager::timeToShowInter, 0);  // no "timeToShowAD": pacing off
}

// Two switches are sent as true and the other two are left out, which reads as false. The value 4
// has no switch and passes, so a placement added without a key shows ads by default.
TEST_F(AdsRemoteConfigManagerTest, PlacementSwitchesAnswerForTheirPlacementAndOthersPass) {
    Service().Configure({0.5, {{"UseMainMenu", true}, {"UseLevelFailed", true}}});
    AdsRemoteConfigManager* holder = CreateHolder();
    Fetch();
    EXPECT_TRUE(holder->CanShowInterstitialAd(PlaceholderName::MainMenu));
    EXPECT_FALSE(holder->CanShowInterstitialAd(PlaceholderName::LevelComplete));
    EXPECT_TRUE(holder->CanShowInterstitialAd(PlaceholderName::LevelFailed));
    EXPECT_FALSE(holder->CanShowInterstitialAd(PlaceholderName::GamePaused));
    EXPECT_TRUE(holder->CanShowInterstitialAd(static_cast<PlaceholderName>(4)));
}

// The first answer sets useRewarded and a gap of 30; the second contains neither. Both must fall
// back to false and 0, as leftovers would mix two configurations.
TEST_F(AdsRemoteConfigManagerTest, ASecondCompletionReplacesEverythingTheFirstSet) {
    Service().Configure({0.5, {{"useRewarded", true}, {"timeToShowAD", 30}}});
    AdsRemoteConfigManager* holder = CreateHolder();
    Fetch();
    ASSERT_TRUE(holder->useRewarded);
    Service().ClearServerValues();
    Service().SetServerValue("useInterstitial", true);
    // The holder fetches by itself only at its start, so a refresh needs this explicit call.
    holder->InitilizeAndFetch();
    Fetch();
    EXPECT_FALSE(holder->useRewarded);
    EXPECT_TRUE(holder->useInterstitial);
    EXPECT_EQ(holder->timeToShowAD, 0);
    EXPECT_EQ(game::Norv_AdsManager::timeToShowInter, 0);
    EXPECT_EQ(Service().subscriberCount(), 2);  // each call subscribes once more
}

// Loading the same scene twice creates a second holder beside the one kept from the first load.
// The newcomer must go before it subscribes, or each answer would be applied by two holders.
TEST_F(AdsRemoteConfigManagerTest, ASecondHolderRemovesItselfAndTheFirstSurvivesLoads) {
    engine().scenes().Register("Menu", [](engine::Engine& e) {
        e.CreateObject("AdsRemoteConfigManager")->AddComponent<AdsRemoteConfigManager>();
    });
    engine().scenes().LoadSceneAsync("Menu");
    Frames(2);
    AdsRemoteConfigManager* first = AdsRemoteConfigManager::Instance.get();
    ASSERT_NE(first, nullptr);
    engine().scenes().LoadSceneAsync("Menu");
    // Two frames let the scene load and the duplicate's removal take effect before objects are
    // counted.
    Frames(2);
    EXPECT_EQ(AdsRemoteConfigManager::Instance.get(), first);
    EXPECT_EQ(engine().FindAll("AdsRemoteConfigManager", true).size(), 1u);
    EXPECT_EQ(Service().subscriberCount(), 1);  // the second never got to subscribe
}

// The holder has subscribed twice by the time it is destroyed, once by itself and once through the
// explicit call, so a count of 0 shows that both subscriptions are released.
TEST_F(AdsRemoteConfigManagerTest, ADestroyedHolderAppliesNoMoreFetches) {
    AdsRemoteConfigManager* holder = CreateHolder();
    Frames(1);
    holder->InitilizeAndFetch();
    engine().Destroy(&holder->object());
    Frames(1);
    EXPECT_EQ(Service().subscriberCount(), 0);
    EXPECT_FALSE(AdsRemoteConfigManager::Instance);
    // Changed while the fetches are still under way: had the answer been applied, the gap would no
    // longer be 90.
    Service().SetServerValue("timeToShowAD", 5);
    Fetch();
    EXPECT_EQ(game::Norv_AdsManager::timeToShowInter, 90);
}

}  // namespace
