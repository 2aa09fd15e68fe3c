/*
 * Runs the mediation manager and the direct-network manager together against simulated ad services
 * and checks callbacks, SDK calls, revenue and who has the screen. SetUp builds both managers from
 * the fixture's fields; a test that needs another set-up changes a field and calls Fresh. A
 * typical test then scripts an outcome in the simulator, asks a manager for a show and steps the
 * engine clock with RunFor or Frames. Results are read from callback counters, the SDK call lists,
 * the analytics and attribution records and the log. The script has to be in place before the show
 * it is meant for.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/platform/app_services.h"
#include "game/ads/ad_request_log.h"
#include "game/ads/admob_manager.h"
#include "game/ads/ads_remote_config_manager.h"
#include "game/ads/full_screen_ads.h"
#include "game/ads/max_manager.h"
#include "game/ads/norv_ads_manager.h"
#include "sdk/ads/ad_revenue_attribution.h"
#include "sdk/ads/ad_simulator.h"
#include "sdk/ads/direct_ad_network.h"
#include "sdk/ads/mediation_sdk.h"
#include "sdk/analytics/analytics_service.h"
#include "tests/support/engine_fixture.h"

namespace {

using game::AdmobManager;
using game::MaxManager;
using sdk::AdKind;
using Outcome = sdk::AdSimulator::Outcome;

// The two managers on one object, as the game builds them, with no remote configuration: the
// mediation start-up then initialises the direct network right after its own first loads.
class AdManagersTest : public testing_support::EngineTest {
  protected:
    // Static and service state outlives a single engine, so it is reset before anything is built.
    // The simulator is configured before the managers exist, because their first loads start
    // within this set-up and already use its timings.
    void SetUp() override {
        EngineTest::SetUp();
        engine::AppServices::ResetToDefaults();
        game::AdsRemoteConfigManager::Instance.reset();
        engine::Random::Seed(3);
        game::AdRequestLog::Clear();
        sdk::AdSimSettings s = sdk::DefaultAdSimSettings();
        for (auto& kind : s.kinds) {
            // Equal bounds make a load take exactly 0.5 s, which is why the tests wait 0.6 s after
            // a request before they rely on the ad.
            kind.loadSecondsMin = kind.loadSecondsMax = 0.5;
        }
        engine().System<sdk::AdSimulator>().Configure(s);
        engine().System<sdk::AnalyticsService>().SetAnalyticsCollectionEnabled(true);
        if (holder_) {
            // A holder that never fetches, so its switches stay as set here.
            auto* holder =
                engine().CreateObject("Config")->AddComponent<game::AdsRemoteConfigManager>();
            holder->SetEnabled(false);
            // Both switches take the opposite of mediationBanner_: false hands banner and app-open
            // to the direct network, true leaves them to mediation.
            holder->useAdmobBanner = !mediationBanner_;
            holder->useAdmobAppOpen = !mediationBanner_;
        }
        engine::SceneObject* o = engine().CreateObject("AdsManager");
        // The object stays inactive while the ids and the ad type are filled in, so both managers
        // have them by the time it is activated below.
        o->SetActive(false);
        max_ = o->AddComponent<MaxManager>();
        max_->adType = adType_;
        max_->interstitialID = "inter";
        max_->rewardedID = "rewarded";
        max_->bannerID = "banner";
        max_->appOpenID = "appopen";
        max_->revenuePlatform = "platform";
        max_->revenueSource = "mediation_source";
        direct_ = o->AddComponent<AdmobManager>();
        direct_->rewardedInterID = "rewardedInter";
        direct_->testRewardedInterID = "testRewardedInter";
        direct_->revenueSource = "direct_source";
        o->SetActive(true);
        RunFor(startUp_);  // by default: initialised, first loads answered
    }
    void TearDown() override {
        engine::AppServices::ResetToDefaults();
        EngineTest::TearDown();
    }
    // Builds the whole set-up again in the middle of a test, so that a loop can give its cases a
    // clean start. The fields below keep their values and are read again, while max_ and direct_
    // point to new components afterwards; a copy of the old pointers must not be kept. Call counts
    // start from zero again.
    void Fresh() {
        TearDown();
        SetUp();
    }
    sdk::AdSimulator& Sim() { return engine().System<sdk::AdSimulator>(); }
    sdk::MediationSdk& Mediation() { return engine().System<sdk::MediationSdk>(); }
    // Compares the whole entry, arguments included: "LoadInterstitial inter" does not count a load
    // of another unit.
    int CallsNamed(const std::string& call) {
        int n = 0;
        for (const std::string& c : Mediation().calls()) {
            n += c == call ? 1 : 0;
        }
        return n;
    }

    // SetUp reads this and the next three fields, so a change made inside a test has no effect
    // until Fresh is called.
    game::AdType adType_ = game::AdType::LiveAds;
    bool holder_ = false;
    bool mediationBanner_ = false;
    // Seconds the set-up runs before a test starts.
    double startUp_ = 3.0;
    // Owned by the scene object that SetUp creates; valid until the next TearDown or Fresh.
    MaxManager* max_ = nullptr;
    AdmobManager* direct_ = nullptr;
};

TEST_F(AdManagersTest, TestBuildsOpenTheDebuggerAndLoadTheNetworksTestUnits) {
    EXPECT_FALSE(Mediation().debuggerOpen());
    direct_->RequestRewardedInter();
    // The unit id ends the searched text, so the live and test lines cannot be taken for each
    // other: "testRewardedInter" does not contain "rewardedInter" with a small r.
    EXPECT_EQ(engine::Log::CountContaining("Load rewardedInterstitial rewardedInter"), 1);
    adType_ = game::AdType::TestAds;
    Fresh();
    EXPECT_TRUE(Mediation().debuggerOpen());
    direct_->RequestRewardedInter();
    EXPECT_EQ(engine::Log::CountContaining("Load rewardedInterstitial testRewardedInter"), 1);
}

// In each row completes and skips add up to 1: a show must neither leave the game waiting nor
// answer it twice. The two late rewards stand on either side of the one-second wait after the
// close: 0.5 s still pays, 1.5 s has already ended in the skip.
TEST_F(AdManagersTest, EveryRewardedInterstitialShowRunsExactlyOneOfItsActions) {
    struct Case {
        const char* name;
        std::optional<Outcome> outcome;
        double lateReward;  // how long after the close a late reward comes
        bool load;
        int completes;
        int skips;
    };
    const Case cases[] = {
        {"watched", Outcome::Watch, 0.5, true, 1, 0},
        {"closed before the reward", Outcome::CloseEarly, 0.5, true, 0, 1},
        {"reward 0.5 s after the close", Outcome::RewardAfterClose, 0.5, true, 1, 0},
        {"reward 1.5 s after the close", Outcome::RewardAfterClose, 1.5, true, 0, 1},
        {"fails to open", Outcome::DisplayFail, 0.5, true, 0, 1},
        {"not loaded", std::nullopt, 0.5, false, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        Sim().SetLateRewardDelay(c.lateReward);
        if (c.load) {
            direct_->RequestRewardedInter();
            RunFor(0.6);
            ASSERT_TRUE(direct_->IsRewardedInterAvailable());
        }
        // The row without a loaded ad scripts nothing, since no ad comes up to use the outcome.
        if (c.outcome) {
            Sim().Script(AdKind::RewardedInterstitial, *c.outcome);
        }
        int completes = 0;
        int skips = 0;
        direct_->ShowRewardedInterstitialAd([&] { ++completes; }, [&] { ++skips; });
        // Long enough for the ad to run and close and for the slowest reward, 1.5 s after the
        // close, to arrive, so a second callback would be counted too.
        RunFor(14.0);
        EXPECT_EQ(completes, c.completes);
        EXPECT_EQ(skips, c.skips);
        EXPECT_FALSE(max_->isADShowing());
    }
    EXPECT_EQ(engine::Log::CountContaining("reported its reward after the close; nothing is paid"),
              0);
}

// Follows the late reward past the skip: the close starts the wait, the skip ends it, and the
// reward arriving at 1.5 s finds nobody to pay. The log line is then the one trace it leaves.
TEST_F(AdManagersTest, ARewardLaterThanASecondAfterTheCloseIsLoggedAndPaysNothing) {
    Sim().SetLateRewardDelay(1.5);
    direct_->RequestRewardedInter();
    RunFor(0.6);
    Sim().Script(AdKind::RewardedInterstitial, Outcome::RewardAfterClose);
    int completes = 0;
    int skips = 0;
    direct_->ShowRewardedInterstitialAd([&] { ++completes; }, [&] { ++skips; });
    RunFor(14.0);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(skips, 1);
    EXPECT_EQ(engine::Log::CountContaining("reported its reward after the close; nothing is paid"),
              1);
}

TEST_F(AdManagersTest, ARewardedVideoPaysOnceAndOnlyTheLatestAction) {
    ASSERT_TRUE(max_->IsRewardedVideoAvailable());
    Sim().Script(AdKind::Rewarded, Outcome::Watch);
    int first = 0;
    int second = 0;
    // Both shows are asked for before a frame passes. The second action replaces the first, so the
    // one ad that follows pays second and leaves first at 0.
    max_->ShowRewardedVideo([&] { ++first; });
    max_->ShowRewardedVideo([&] { ++second; });
    RunFor(5.0);
    // The SDK reports the same reward again while the ad is still up.
    const sdk::AdInfo info{"rewarded", "REWARDED", "net", "", 0.0};
    Mediation().rewarded.rewardReceived.Invoke("rewarded", sdk::Reward{"coins", 1}, info);
    Mediation().rewarded.rewardReceived.Invoke("rewarded", sdk::Reward{"coins", 1}, info);
    // Lets the ad reach its end, so that its own reward and close are counted along with the two
    // reports raised by hand. Three reports may still pay only once.
    RunFor(12.0);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

// A flag left set after a failed display would block later full-screen ads, so both kinds that
// mediation loads at start-up are checked.
TEST_F(AdManagersTest, AFailedDisplayClearsTheFullScreenFlag) {
    for (AdKind kind : {AdKind::Interstitial, AdKind::Rewarded}) {
        SCOPED_TRACE(static_cast<int>(kind));
        Fresh();
        Sim().Script(kind, Outcome::DisplayFail);
        if (kind == AdKind::Interstitial) {
            max_->ShowInterstitialAd(nullptr);
        } else {
            max_->ShowRewardedVideo([] {});
        }
        bool wasSet = false;
        // The flag rises and falls within this half second, so it is sampled after every frame.
        // Without wasSet, a manager that never set the flag would pass the check for false as
        // well.
        for (int frame = 0; frame < 30; ++frame) {
            Frames(1);
            wasSet = wasSet || max_->isADShowing();
        }
        EXPECT_TRUE(wasSet) << "set before the show, as the SDK is asked";
        EXPECT_FALSE(max_->isADShowing());
        // Leaves time for the pause before the new request and for the 0.5 s load itself.
        RunFor(1.5);
        EXPECT_TRUE(kind == AdKind::Interstitial ? max_->interstitialReady()
                                                 : max_->rewardedReady())
            << "reloaded after the failure";
    }
}

// Times are measured from the frame in which the SDK is asked to show. With the close at 5.0 s,
// the interstitial clock is reset 0.2 s later (5.2), the banner is asked for 0.4 s later (5.4) and
// the next load starts 1.0 s later (6.0).
TEST_F(AdManagersTest, AnInterstitialClosedAfterFiveSecondsPacesBannersAndReloadsOnTime) {
    Sim().Script(AdKind::Interstitial, Outcome::Watch);
    // Start-up has already loaded this unit, so the reload is recognised by the count growing past
    // this number.
    const int loadsBefore = CallsNamed("LoadInterstitial inter");
    max_->ShowInterstitialAd(nullptr);
    // A negative time means "not seen yet"; the checks in the loop keep the first frame in which a
    // change shows.
    double shownAt = -1.0;
    double resetAt = -1.0;
    double bannerAt = -1.0;
    double loadAt = -1.0;
    const double lastInter = game::Norv_AdsManager::lastInterTime;
    // Eight seconds of frames, two more than the last expected step at 6.0 s.
    for (int frame = 0; frame < 60 * 8; ++frame) {
        Frames(1);
        const double now = engine().time().realtime;
        if (shownAt < 0 && CallsNamed("ShowInterstitial inter") == 1) {
            shownAt = now;
        }
        if (resetAt < 0 && game::Norv_AdsManager::lastInterTime != lastInter) {
            resetAt = now;
        }
        if (bannerAt < 0 && game::AdRequestLog::Count("ShowBanner", "mediation") == 1) {
            bannerAt = now;
        }
        if (loadAt < 0 && CallsNamed("LoadInterstitial inter") > loadsBefore) {
            loadAt = now;
        }
    }
    // If the show never came, shownAt would still be -1 and the differences below would mean
    // nothing, so the test stops here.
    ASSERT_GT(shownAt, 0.0);
    // About 0.042 s. Both ends of a difference are noticed only at the end of a frame, so each can
    // be late by part of one.
    constexpr double kFrameSlack = 2.5 / 60.0;
    EXPECT_NEAR(resetAt - shownAt, 5.2, kFrameSlack);
    EXPECT_NEAR(bannerAt - shownAt, 5.4, kFrameSlack);
    EXPECT_NEAR(loadAt - shownAt, 6.0, kFrameSlack);
}

TEST_F(AdManagersTest, MediationRevenueIsAnImpressionEventThenARecord) {
    // Equal bounds take the chance out of the simulated revenue, so the amount can be compared
    // exactly.
    Sim().settings().of(AdKind::Interstitial).revenueMin = 0.0123;
    Sim().settings().of(AdKind::Interstitial).revenueMax = 0.0123;
    Sim().Script(AdKind::Interstitial, Outcome::Watch);
    max_->ShowInterstitialAd(nullptr);
    auto& analytics = engine().System<sdk::AnalyticsService>();
    auto& attribution = engine().System<sdk::AdRevenueAttribution>();
    // The show reaches the SDK 0.2 s after the request, so at 0.25 s the ad is up and paid but the
    // event is still waiting. At 0.45 s the event is there and the record is not; at 1.05 s the
    // record has followed, 0.6 s after the event.
    RunFor(0.25);  // shown and paid
    EXPECT_EQ(analytics.CountEvents("ad_impression"), 0);
    RunFor(0.2);
    ASSERT_EQ(analytics.CountEvents("ad_impression"), 1);
    const sdk::AnalyticsEventRecord& event = analytics.events().back();
    std::vector<std::string> names;
    for (const auto& p : event.params) {
        names.push_back(p.name);
    }
    // The order matters as well as the names: the checks below read the value at index 4 and the
    // currency at index 5.
    EXPECT_EQ(names, (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name",
                                               "ad_format", "value", "currency"}));
    ASSERT_TRUE(event.params[4].number);
    EXPECT_EQ(*event.params[4].number, 0.0123);
    EXPECT_EQ(event.params[5].value, "USD");
    EXPECT_TRUE(attribution.records().empty());
    RunFor(0.6);
    ASSERT_EQ(attribution.records().size(), 1u);
    const sdk::AdRevenue& record = attribution.records().front().record;
    EXPECT_EQ(record.source, "mediation_source");
    EXPECT_EQ(record.revenue, 0.0123);
    EXPECT_EQ(record.currency, "USD");
    EXPECT_EQ(record.unit, "inter");
    EXPECT_NEAR(attribution.records().front().realtime - event.realtime, 0.6, 0.02);
}

// The amount passes through whole millionths and then a float. 0.015 dollars are 15000 millionths,
// and the float nearest to 0.015 is 0.014999999664723873, which is what the record keeps; 0.25 has
// an exact binary form and stays unchanged. The log still prints the short decimal.
TEST_F(AdManagersTest, DirectRevenueIsConvertedFromMillionthsInSinglePrecision) {
    struct Case {
        double dollars;
        double recorded;
        const char* logged;
    };
    const Case cases[] = {
        {0.25, 0.25, "Rewarded interstitial ad paid 0.25 USD."},
        {0.015, 0.014999999664723873, "Rewarded interstitial ad paid 0.015 USD."},
        {0.02705, 0.027049999684095383, "Rewarded interstitial ad paid 0.02705 USD."},
    };
    for (const auto& [dollars, recorded, logged] : cases) {
        Fresh();
        Sim().settings().of(AdKind::RewardedInterstitial).revenueMin = dollars;
        Sim().settings().of(AdKind::RewardedInterstitial).revenueMax = dollars;
        direct_->RequestRewardedInter();
        RunFor(0.6);
        Sim().Script(AdKind::RewardedInterstitial, Outcome::Watch);
        direct_->ShowRewardedInterstitialAd([] {}, [] {});
        RunFor(0.5);
        const auto& records = engine().System<sdk::AdRevenueAttribution>().records();
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records.back().record.source, "direct_source");
        // An exact comparison on purpose: a calculation in double precision would give 0.015 and
        // fail here.
        EXPECT_EQ(records.back().record.revenue, recorded);
        EXPECT_EQ(records.back().record.currency, "USD");
        EXPECT_EQ(engine::Log::CountContaining(logged), 1);
    }
}

TEST_F(AdManagersTest, WithBothSwitchesOnTheDirectNetworkServesBannerAndAppOpen) {
    holder_ = true;
    // With no start-up run the loop below sees both initialisations happen, instead of finding
    // them already done.
    startUp_ = 0.0;
    Fresh();
    double initialisedAt = -1.0;
    double directAt = -1.0;
    for (int frame = 0; frame < 3 * 60; ++frame) {
        Frames(1);
        const double now = engine().time().realtime;
        if (initialisedAt < 0 && Mediation().IsInitialized()) {
            initialisedAt = now;
        }
        const auto& calls = engine().System<sdk::DirectAdNetwork>().calls();
        // Looks at the front of the list, so a request sent to the direct network ahead of its
        // initialisation would leave directAt unset and fail the test.
        if (directAt < 0 && !calls.empty() && calls.front() == "Initialize") {
            directAt = now;
        }
    }
    EXPECT_NEAR(directAt - initialisedAt, 1.0, 2.5 / 60.0);
    // No subscriber means that mediation did not set up its banner, which would otherwise compete
    // with the direct network's.
    EXPECT_EQ(Mediation().banner.loaded.subscriberCount(), 0);
    // Every full-screen kind has one close subscriber that gives its screen back; beside it,
    // only the interstitial's own close handler.
    EXPECT_EQ(Mediation().appOpen.hidden.subscriberCount(), 1);
    EXPECT_EQ(Mediation().interstitial.hidden.subscriberCount(), 2);
}

TEST_F(AdManagersTest, TheMediationBannerIsCreatedOnceBetweenLoadFailures) {
    holder_ = true;
    mediationBanner_ = true;
    Fresh();
    using game::AdViewState;
    max_->HideBanner();
    EXPECT_EQ(CallsNamed("HideBanner banner"), 0) << "nothing to hide yet";
    EXPECT_EQ(max_->banner(), AdViewState::Idle);
    max_->RequestAndShowBanner();
    max_->RequestAndShowBanner();
    // The state turns to IsShowing with the request, before the 0.5 s load is answered. The
    // visible banner is therefore checked only after the wait, and the second request must not
    // create another one.
    EXPECT_EQ(max_->banner(), AdViewState::IsShowing);
    RunFor(0.6);
    EXPECT_EQ(CallsNamed("CreateBanner banner 7"), 1);
    EXPECT_TRUE(Sim().banner().visible);
    max_->HideBanner();
    EXPECT_EQ(max_->banner(), AdViewState::IsLoaded);
    EXPECT_FALSE(Sim().banner().visible);
    max_->RequestAndShowBanner();
    EXPECT_EQ(CallsNamed("CreateBanner banner 7"), 1) << "a hidden banner is shown, not made";
    EXPECT_TRUE(Sim().banner().visible);
    // A failed load sends the state back to Idle, and the next request makes the banner anew.
    Fresh();
    Sim().Script(AdKind::Banner, Outcome::LoadFail);
    max_->RequestAndShowBanner();
    RunFor(0.6);
    EXPECT_EQ(max_->banner(), AdViewState::Idle);
    max_->RequestAndShowBanner();
    RunFor(0.6);
    // Counted from Fresh: one creation for the load that failed and one for the request after it.
    EXPECT_EQ(CallsNamed("CreateBanner banner 7"), 2);
    EXPECT_EQ(max_->banner(), AdViewState::IsShowing);
}

TEST(AdmobBannerPosition, MediationPositionsMapOntoTheNetworksAndCentredOnesFallToTheBottom) {
    using P = sdk::AdPosition;
    // The index is the numeric value of the mediation position, so reordering that enum breaks
    // this table. Index 1 gives Top, while index 4 has no counterpart here and gives Bottom.
    const P expected[] = {P::TopLeft, P::Top,        P::TopRight, P::Bottom,      P::Bottom,
                          P::Bottom,  P::BottomLeft, P::Bottom,   P::BottomRight, P::Bottom};
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(game::ToNetworkPosition(static_cast<sdk::BannerPosition>(i)), expected[i])
            << "mediation position " << i;
    }
}

// Each full-screen ad the managers can show, asked for while another is on its way (within the
// 0.2 s before the SDK is asked) and again once it is up: the second is never started.
TEST_F(AdManagersTest, NoFullScreenAdIsStartedOverAnother) {
    enum class Show { Interstitial, Video, RewardedInter, DirectAppOpen, MediationAppOpen };
    struct Case {
        const char* name;
        Show first;
        Show second;
    };
    const Case cases[] = {
        {"interstitial, then interstitial", Show::Interstitial, Show::Interstitial},
        {"video, then app-open", Show::Video, Show::DirectAppOpen},
        {"video, then interstitial", Show::Video, Show::Interstitial},
        {"interstitial, then video", Show::Interstitial, Show::Video},
        {"rewarded interstitial, then mediation app-open", Show::RewardedInter,
         Show::MediationAppOpen},
        {"app-open, then rewarded interstitial", Show::DirectAppOpen, Show::RewardedInter},
        {"mediation app-open, then video", Show::MediationAppOpen, Show::Video},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        // Ads without a scripted outcome are watched to the end, so the first show of a pair that
        // rewards does pay.
        Sim().SetAutoWatch(true);
        // Start-up loads the interstitial and the video; the other three are requested here. With
        // every ad ready, a refused show can only be due to the screen being taken.
        direct_->RequestRewardedInter();
        direct_->RequestAppOpen();
        Mediation().LoadAppOpenAd("appopen");
        RunFor(0.6);
        int rewards = 0;
        int skips = 0;
        const auto show = [&](Show what) {
            switch (what) {
                case Show::Interstitial:
                    return max_->ShowInterstitialAd(nullptr);
                case Show::Video:
                    return max_->ShowRewardedVideo([&] { ++rewards; });
                case Show::RewardedInter:
                    return direct_->ShowRewardedInterstitialAd([&] { ++rewards; },
                                                               [&] { ++skips; });
                case Show::DirectAppOpen:
                    return direct_->ShowAppOpen();
                case Show::MediationAppOpen:
                    return max_->ShowAppOpen();
            }
        };
        show(c.first);
        // Two frames are about 0.03 s, well inside the 0.2 s, so this second show meets a first
        // one that the SDK has not been asked for yet.
        Frames(2);
        show(c.second);
        RunFor(1.0);
        ASSERT_EQ(Sim().onScreen(), 1);
        show(c.second);
        Frames(1);
        EXPECT_TRUE(max_->isADShowing()) << "the second ask leaves the first its screen";
        RunFor(20.0);
        EXPECT_EQ(Sim().maxOnScreen(), 1);
        ASSERT_EQ(Sim().shown().size(), 1u);
        EXPECT_EQ(Sim().shown()[0].outcome, "watched");
        EXPECT_FALSE(max_->isADShowing()) << "the screen is given back at the close";
        const bool rewarding = c.first == Show::Video || c.first == Show::RewardedInter;
        // Both shows of a pair add to the same counter: 1 rules out a double payment, and 0 shows
        // that a refused video does not pay later.
        EXPECT_EQ(rewards, rewarding ? 1 : 0) << "only the first show pays";
        // The second show is asked for twice and each refusal runs the skip, hence 2. A rewarded
        // interstitial that comes first is watched and paid, so it adds none.
        EXPECT_EQ(skips, c.second == Show::RewardedInter ? 2 : 0)
            << "a rewarded interstitial that cannot start ends in its skip";
    }
}

// The events of other kinds are raised by hand while the video is up. If a close or a failed
// display freed the screen whatever its kind, the next show could start on top of the video.
TEST_F(AdManagersTest, TheEventsOfOtherAdsNeverFreeTheScreenOfTheOneUp) {
    Sim().Script(AdKind::Rewarded, Outcome::Watch);
    max_->ShowRewardedVideo([] {});
    RunFor(1.0);
    ASSERT_EQ(Sim().onScreen(), 1);
    const sdk::AdInfo info{"inter", "INTER", "net", "", 0.0};
    Mediation().interstitial.displayFailed.Invoke("inter", sdk::ErrorInfo{-24, "no ad is ready"},
                                                  info);
    Mediation().interstitial.hidden.Invoke("inter", info);
    Mediation().appOpen.hidden.Invoke("appopen", info);
    Frames(1);
    EXPECT_TRUE(max_->isADShowing());
    EXPECT_EQ(game::FullScreenAds::holder(), AdKind::Rewarded);
    // Goes through the shared entry point and not through a manager; the refusal is read from the
    // outcome in the request log.
    game::Norv_AdsManager::ShowAppOpen();
    EXPECT_EQ(game::AdRequestLog::entries().back().outcome, "adShowing");
    RunFor(16.0);
    EXPECT_FALSE(max_->isADShowing());
    EXPECT_EQ(Sim().maxOnScreen(), 1);
}

// Three requests overlap: the one from start-up and the two below. A second subscription to
// revenuePaid would report the same income twice, so subscribers are counted as well as log lines.
TEST_F(AdManagersTest, InitializeAskedAgainBeforeTheSdkAnswersSetsUpOnce) {
    startUp_ = 0.0;
    Fresh();
    Frames(1);
    // As two more no-internet watches do when the network comes back.
    max_->Initialize();
    max_->Initialize();
    RunFor(4.0);
    EXPECT_EQ(engine::Log::CountContaining("MAX INITIALIZED..."), 1);
    EXPECT_EQ(Mediation().initialized.subscriberCount(), 1);
    EXPECT_EQ(Mediation().interstitial.revenuePaid.subscriberCount(), 1);
    EXPECT_EQ(engine::Log::CountContaining("Admob Initialized!"), 1);
    // Asks once more after the initialisation is complete, a different moment from the overlapping
    // requests above.
    direct_->Initialize();
    RunFor(1.0);
    EXPECT_EQ(engine::Log::CountContaining("Admob Initialized!"), 1);
}

}  // namespace
