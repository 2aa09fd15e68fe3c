/*
 * Drives the static ad calls and checks which gate ends each request: pacing, network, remote
 * switches or the lack of a manager. A request leaves its reason in AdRequestLog, and the tests
 * read the newest entry straight after the call. Time comes from the frames the fixture runs,
 * connectivity from AppServices and the switches from a config holder. The tests set up no
 * mediation manager, so the outcome noMediationManager shows that a request got past the gates
 * before it.
 */
#include "game/ads/norv_ads_manager.h"

#include <limits>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/platform/app_services.h"
#include "game/ads/ad_request_log.h"
#include "game/ads/ads_remote_config_manager.h"
#include "tests/support/engine_fixture.h"

namespace {

using game::AdRequestLog;
using game::AdsRemoteConfigManager;
using game::Norv_AdsManager;

// The pacing times, the config instance, the log and the app services are static and outlive a
// single test's engine. SetUp puts them back to known values so that no result depends on the
// order in which tests run.
class NorvAdsManagerTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::AppServices::ResetToDefaults();
        AdsRemoteConfigManager::Instance.reset();
        AdRequestLog::Clear();
        // Minus infinity makes the time since the last close infinite, which exceeds any finite
        // gap. With 0 here, a request at the start of the clock would look as if an ad had just
        // closed.
        Norv_AdsManager::lastInterTime = -std::numeric_limits<double>::infinity();
        Norv_AdsManager::timeToShowInter = 90;
    }
    void TearDown() override {
        engine::AppServices::ResetToDefaults();
        EngineTest::TearDown();
    }
    // A holder that never fetches, so its fields stay as the test sets them.
    AdsRemoteConfigManager* Holder() {
        auto* holder = engine().CreateObject("Config")->AddComponent<AdsRemoteConfigManager>();
        // Disabling comes straight after AddComponent, before a frame can run. The tests still
        // find the switches, because the ad calls read the holder's fields and do not need it
        // enabled.
        holder->SetEnabled(false);
        return holder;
    }
    // Only the newest entry counts, so a check must directly follow the call it is about. The
    // empty test comes first because back() on an empty standard container is undefined.
    static std::string LastOutcome() {
        return AdRequestLog::entries().empty() ? "" : AdRequestLog::entries().back().outcome;
    }
};

TEST_F(NorvAdsManagerTest, TheFirstInterstitialOfARunPassesPacing) {
    EXPECT_TRUE(Norv_AdsManager::CanShowInter());
    Norv_AdsManager::ShowInterstitial();
    EXPECT_EQ(LastOutcome(), "noMediationManager");  // got past pacing, found nobody to ask
}

TEST_F(NorvAdsManagerTest, AfterACloseInterstitialsWaitTheFullGap) {
    // Frames of 1/64 s add up exactly, so "exactly 90 s" means exactly.
    constexpr double kExactFrame = 1.0 / 64.0;
    // The clock moves on before the close, so the gap has to be measured from the close and not
    // from the start of the run. A wait counted from zero would already be over at 99.5 s.
    RunFor(10.0, kExactFrame);
    Norv_AdsManager::ResetInterTimer();
    RunFor(89.5, kExactFrame);
    EXPECT_FALSE(Norv_AdsManager::CanShowInter());
    Norv_AdsManager::ShowInterstitial();
    EXPECT_EQ(LastOutcome(), "paced");
    // The 89.5 s above are 5728 frames and this half second adds 32, which makes 5760 / 64 = 90.
    // The gap therefore ends at 90 s itself and not one frame later.
    RunFor(0.5, kExactFrame);  // exactly 90 s of real time after the close
    EXPECT_TRUE(Norv_AdsManager::CanShowInter());
    Norv_AdsManager::ShowInterstitial();
    EXPECT_EQ(LastOutcome(), "noMediationManager");
}

TEST_F(NorvAdsManagerTest, AGapOfZeroNeverHoldsBack) {
    Norv_AdsManager::timeToShowInter = 0;
    // The close and the query fall in the same frame, so no time has passed between them. A gap of
    // 0 must accept an elapsed time of 0.
    Norv_AdsManager::ResetInterTimer();
    EXPECT_TRUE(Norv_AdsManager::CanShowInter());
}

TEST_F(NorvAdsManagerTest, OfflineRequestsStopAndQueriesAnswerFalse) {
    engine::AppServices::SetOnline(false);
    EXPECT_FALSE(Norv_AdsManager::IsInternetAvailable());
    Norv_AdsManager::ShowInterstitial();
    EXPECT_EQ(LastOutcome(), "offline");
    Norv_AdsManager::ShowBanner();
    EXPECT_EQ(LastOutcome(), "offline");
    Norv_AdsManager::RequestRewardedInter();
    EXPECT_EQ(LastOutcome(), "offline");
    Norv_AdsManager::ShowRewardedVideo([] {});
    EXPECT_EQ(LastOutcome(), "offline");
    EXPECT_FALSE(Norv_AdsManager::IsVideoAvailable());
    EXPECT_FALSE(Norv_AdsManager::IsRewardedInterstitialAvailable());
    // These do not look at the network.
    Norv_AdsManager::HideBanner();
    EXPECT_EQ(LastOutcome(), "noMediationManager");
    Norv_AdsManager::CheckNetworkConnection();
    EXPECT_EQ(LastOutcome(), "noMediationManager");
    engine::AppServices::SetInternetReachability(
        engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_TRUE(Norv_AdsManager::IsInternetAvailable());
}

TEST_F(NorvAdsManagerTest, RemoteSwitchesStopRequestsBeforeTheManagers) {
    AdsRemoteConfigManager* config = Holder();
    config->hideAllAds = true;
    Norv_AdsManager::ShowInterstitial();
    EXPECT_EQ(LastOutcome(), "hideAllAds");
    Norv_AdsManager::ShowBanner();
    EXPECT_EQ(LastOutcome(), "hideAllAds");
    Norv_AdsManager::RequestRewardedInter();
    EXPECT_EQ(LastOutcome(), "hideAllAds");
    EXPECT_FALSE(Norv_AdsManager::IsVideoAvailable());
    EXPECT_EQ(LastOutcome(), "hideAllAds");
    // The rewarded video and the app-open ad do not look at hideAllAds.
    Norv_AdsManager::ShowRewardedVideo([] {});
    EXPECT_EQ(LastOutcome(), "noMediationManager");
    Norv_AdsManager::ShowAppOpen();
    EXPECT_EQ(LastOutcome(), "noMediationManager");

    // The global switch goes off again so that each outcome below can only come from the switch of
    // its own ad format.
    config->hideAllAds = false;
    config->useInterstitial = false;
    config->useBannerAd = false;
    config->useAppOpen = false;
    config->useNoInternetPopup = false;
    Norv_AdsManager::ShowInterstitial();
    EXPECT_EQ(LastOutcome(), "useInterstitialOff");
    Norv_AdsManager::ShowBanner();
    EXPECT_EQ(LastOutcome(), "useBannerAdOff");
    Norv_AdsManager::ShowAppOpen();
    EXPECT_EQ(LastOutcome(), "useAppOpenOff");
    Norv_AdsManager::CheckNetworkConnection();
    EXPECT_EQ(LastOutcome(), "useNoInternetPopupOff");
}

// A caller of the rewarded interstitial waits for one of its two actions, so with no manager to
// show it the skip runs; nothing ever rewards.
TEST_F(NorvAdsManagerTest, MissingManagersRewardNothingAndQueriesAnswerFalse) {
    int rewarded = 0;
    int skipped = 0;
    EXPECT_FALSE(Norv_AdsManager::IsVideoAvailable());
    EXPECT_FALSE(Norv_AdsManager::IsRewardedInterstitialAvailable());
    Norv_AdsManager::ShowRewardedVideo([&] { ++rewarded; });
    Norv_AdsManager::ShowRewardedInterstitial([&] { ++rewarded; }, [&] { ++skipped; });
    // Two seconds of frames give a delayed callback time to run. The counters are captured by
    // reference, so they must live until these frames are over.
    RunFor(2.0);
    EXPECT_EQ(rewarded, 0);
    EXPECT_EQ(skipped, 1);
    EXPECT_EQ(engine::Log::CountContaining("---> ShowRewardedInterstitial"), 1);
    EXPECT_EQ(AdRequestLog::Count("ShowRewardedInterstitial", "noDirectManager"), 1);
}

TEST_F(NorvAdsManagerTest, AppOpenSaysWhichNetworkItWouldUse) {
    Norv_AdsManager::ShowAppOpen();  // no holder: the mediation network
    EXPECT_EQ(engine::Log::CountContaining("App Open bool: False"), 1);
    EXPECT_EQ(engine::Log::CountContaining("App Open max"), 1);
    // The log counts run over the whole test. The True and admob lines differ in text from the
    // earlier pair, so each of the four is expected once.
    Holder()->useAdmobAppOpen = true;
    Norv_AdsManager::ShowAppOpen();
    EXPECT_EQ(engine::Log::CountContaining("App Open bool: True"), 1);
    EXPECT_EQ(engine::Log::CountContaining("App Open admob"), 1);
}

}  // namespace
