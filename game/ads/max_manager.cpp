/*
 * Runs the mediation network's ads from start-up to reload. Start subscribes the screen release
 * and calls Initialize; the SDK's initialized event then launches RequestAds, which registers
 * handlers and issues the first loads in spaced steps. An interstitial or rewarded show takes a
 * FullScreenAds claim, hides the banner and calls the SDK after a short wait. The hidden event
 * gives the claim back and starts a sequence that restores the banner and loads the next ad.
 * Banner calls go out through Norv_AdsManager, which picks the network and may come back here to
 * RequestAndShowBanner or HideBanner.
 */
#include "game/ads/max_manager.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/app_services.h"
#include "game/ads/admob_manager.h"
#include "game/ads/ads_remote_config_manager.h"
#include "game/ads/norv_ads_manager.h"
#include "sdk/ads/ad_revenue_attribution.h"
#include "sdk/analytics/analytics_service.h"

namespace game {
namespace {

// May be null, so callers test the result before reading a switch from it.
AdsRemoteConfigManager* Config() {
    return AdsRemoteConfigManager::Instance.get();
}

// A panel that is not wired, or is already gone, is skipped.
void Show(const engine::Ref<engine::SceneObject>& object, bool show) {
    if (engine::SceneObject* o = object.get()) {
        o->SetActive(show);
    }
}

}  // namespace

sdk::MediationSdk& MaxManager::Sdk() const {
    return engine().System<sdk::MediationSdk>();
}

template <class Event, class Handler>
void MaxManager::Subscribe(Event& event, Handler handler) {
    // The handler reaches the manager through a Ref instead of a raw this, so an event that
    // arrives after the manager is gone does nothing. The stored closure refers to the event
    // itself, which must therefore still exist when OnDestroy runs it.
    engine::Ref<MaxManager> self = refAs<MaxManager>();
    const int id = event.Subscribe([self, handler](const auto&... args) {
        if (MaxManager* m = self.get()) {
            handler(*m, args...);
        }
    });
    unsubscribe_.push_back([&event, id] { event.Unsubscribe(id); });
}
void MaxManager::Start() {
    // The first manager stays the registered one; a later one does not replace it while it lives.
    if (!Instance) {
        Instance = refAs<MaxManager>();
    }
    engine().DontDestroyOnLoad(&object());
    // Comes before Initialize, so the release handlers are in place before the SDK is started and
    // any ad can be shown.
    WatchScreen();
    if (AdmobManager* direct = GetComponent<AdmobManager>()) {
        admobManager = direct->refAs<AdmobManager>();
    }
    Initialize();
    // The direct network gets its ids here, ahead of InitializeDirect, which RequestAds reaches
    // only after several waits.
    if (AdmobManager* direct = admobManager.get()) {
        direct->SetIDAndBannerPos();
    }
}

void MaxManager::OnDestroy() {
    // The SDK outlives scene objects: a destroyed manager must not keep receiving its events.
    if (engine::Engine::TryCurrent()) {
        for (const auto& unsubscribe : unsubscribe_) {
            unsubscribe();
        }
    }
    unsubscribe_.clear();
}

bool MaxManager::isADShowing() const {
    return FullScreenAds::onScreen() > 0;
}

// One lambda serves three ad kinds by taking the claim as a pointer to member, resolved on the
// live manager when the event fires. Giving back an empty claim does nothing, so an event without
// a matching show is harmless.
void MaxManager::WatchScreen() {
    using Screen = FullScreenAds::Claim MaxManager::*;
    const auto watch = [this](sdk::FullScreenAdEvents& e, Screen screen) {
        Subscribe(e.hidden, [screen](MaxManager& m, const std::string&, const sdk::AdInfo&) {
            (m.*screen).GiveBack();
        });
        Subscribe(e.displayFailed,
                  [screen](MaxManager& m, const std::string&, const sdk::ErrorInfo&,
                           const sdk::AdInfo&) { (m.*screen).GiveBack(); });
    };
    watch(Sdk().interstitial, &MaxManager::interstitialScreen_);
    watch(Sdk().rewarded, &MaxManager::rewardedScreen_);
    watch(Sdk().appOpen, &MaxManager::appOpenScreen_);
}

bool MaxManager::IsInternetAvailable() {
    return Norv_AdsManager::IsInternetAvailable();
}

bool MaxManager::interstitialReady() const {
    return Sdk().IsInterstitialReady(interstitialID);
}

bool MaxManager::rewardedReady() const {
    return Sdk().IsRewardedAdReady(rewardedID);
}

void MaxManager::Initialize() {
    // Leaves without a retry of its own when offline; NetworkConnection calls again once the
    // network is back.
    if (!IsInternetAvailable()) {
        return;
    }
    if (const auto* config = Config(); config && config->hideAllAds) {
        return;
    }
    // Every no-internet watch that sees the network come back calls this again; the SDK's
    // start-up, and with it every handler, must be subscribed once.
    if (!initSubscribed_) {
        initSubscribed_ = true;
        Subscribe(Sdk().initialized, [](MaxManager& m, const sdk::SdkConfiguration&) {
            // Set only by the SDK's own event, so between InitializeSdk and that event
            // NetworkConnection still sees false and may call Initialize again.
            m.isInitialized = true;
            engine::Log::Info("MAX INITIALIZED...");
            m.StartSequence(m.RequestAds());
        });
    }
    Sdk().SetSdkKey(maxSdkKey);
    Sdk().InitializeSdk();
    if (adType == AdType::TestAds) {
        Sdk().ShowMediationDebugger();
    }
}

void MaxManager::InitializeDirect() {
    if (AdmobManager* direct = admobManager.get()) {
        direct->Initialize();
    }
}

// Spreads start-up over time. With a config that leaves banner and app-open to mediation, the
// steps fall at about 0.2 s (handlers), 0.4 s (interstitial), 1.0 s (rewarded), 1.6 s (banner
// handlers), 2.2 s (app-open handlers), 2.4 s (app-open load) and 3.0 s (direct network). Handlers
// are registered before the first load of their kind, so no early event is missed.
engine::Sequence MaxManager::RequestAds() {
    co_await delay0_2;
    RegisterInterstitialEvents();
    RegisterRewardedEvents();
    co_await delay0_2;
    RequestInterstitial();
    co_await delay0_6;
    RequestRewardedVideo();
    const AdsRemoteConfigManager* config = Config();
    if (!config) {
        InitializeDirect();
        co_return;
    }
    if (!config->useAdmobBanner) {
        co_await delay0_6;
        RegisterBannerEvents();
    }
    // Looked up again because the config manager may have gone during the wait above.
    if (Config() && Config()->useAdmobAppOpen) {
        InitializeDirect();
        co_return;
    }
    co_await delay0_6;
    RegisterAppOpenEvents();
    co_await delay0_2;
    RequestAppOpenAD();
    co_await delay0_6;
    InitializeDirect();
}

void MaxManager::CheckNetworkConnection() {
    StartSequence(NetworkConnection());
}

// Checks about once a second and keeps the panel up until the network returns. Then it starts the
// config fetch if that has not happened, waits 1.2 s more, and either restores the banner or
// starts the SDK that could not start offline.
engine::Sequence MaxManager::NetworkConnection() {
    co_await delay0_2;
    while (!IsInternetAvailable()) {
        Show(UI.noInternetPanel, true);
        co_await pollWait;
    }
    Show(UI.noInternetPanel, false);
    co_await delay0_6;
    // Fetching precedes Initialize because Initialize reads hideAllAds from this config.
    if (AdsRemoteConfigManager* config = Config(); config && !config->isInitialize) {
        config->InitilizeAndFetch();
    }
    co_await delay0_6;
    co_await delay0_6;
    if (isInitialized) {
        Norv_AdsManager::ShowBanner();
    } else {
        Initialize();
    }
}

// Interstitials.

void MaxManager::RegisterInterstitialEvents() {
    using Info = sdk::AdInfo;
    using Unit = std::string;
    sdk::FullScreenAdEvents& e = Sdk().interstitial;
    Subscribe(e.displayFailed, [](MaxManager& m, const Unit&, const sdk::ErrorInfo&, const Info&) {
        m.StartSequence(m.InterstitialFailedDelay());
    });
    Subscribe(e.revenuePaid, [](MaxManager& m, const Unit&, const Info& info) {
        m.StartSequence(m.RevenuePaidDelay(info));
    });
    Subscribe(e.hidden, [](MaxManager& m, const Unit&, const Info&) {
        m.StartSequence(m.InterstitialCloseDelay());
    });
}

void MaxManager::RequestInterstitial() {
    if (IsInternetAvailable() && !Sdk().IsInterstitialReady(interstitialID)) {
        Sdk().LoadInterstitial(interstitialID);
    }
}

void MaxManager::ShowInterstitialAd(std::function<void()> _interCloseAction) {
    // Stored before the readiness check, so each call replaces the previous close action, even a
    // call that ends up only loading an ad.
    interCloseAction = std::move(_interCloseAction);
    if (!Sdk().IsInterstitialReady(interstitialID)) {
        RequestInterstitial();
        return;
    }
    // Held in a local first: a refusal leaves interstitialScreen_ as it was. The claim is taken
    // before the 0.2 s wait, so no other ad can start during it.
    FullScreenAds::Claim screen = FullScreenAds::Take(sdk::AdKind::Interstitial);
    if (!screen) {
        return;
    }
    interstitialScreen_ = std::move(screen);
    StartSequence(ShowInterstitialWithDelay());
}

engine::Sequence MaxManager::ShowInterstitialWithDelay() {
    Norv_AdsManager::HideBanner();
    co_await delay0_2;
    Sdk().ShowInterstitial(interstitialID);
}

// Waits 1.2 s after a failed display before asking for another ad.
engine::Sequence MaxManager::InterstitialFailedDelay() {
    co_await delay0_6;
    co_await delay0_6;
    RequestInterstitial();
}

engine::Sequence MaxManager::InterstitialCloseDelay() {
    co_await delay0_2;
    // Pacing counts from the close of the ad, not from its start, and is reset before the close
    // action runs, so that action already sees the new time.
    Norv_AdsManager::ResetInterTimer();
    if (interCloseAction) {
        interCloseAction();
    }
    co_await delay0_2;
    Norv_AdsManager::ShowBanner();
    co_await delay0_6;
    RequestInterstitial();
}

// Rewarded videos.

void MaxManager::RegisterRewardedEvents() {
    using Info = sdk::AdInfo;
    using Unit = std::string;
    sdk::FullScreenAdEvents& e = Sdk().rewarded;
    Subscribe(e.displayFailed, [](MaxManager& m, const Unit&, const sdk::ErrorInfo&, const Info&) {
        m.StartSequence(m.RewardedFailedDelay());
    });
    Subscribe(e.revenuePaid, [](MaxManager& m, const Unit&, const Info& info) {
        m.StartSequence(m.RevenuePaidDelay(info));
    });
    Subscribe(e.hidden, [](MaxManager& m, const Unit&, const Info&) {
        m.StartSequence(m.RewardedCloseDelay());
    });
    Subscribe(e.rewardReceived, [](MaxManager& m, const Unit&, const sdk::Reward&, const Info&) {
        // The show number is read when the reward arrives, not after GiveReward's wait, so a show
        // begun in between is not mistaken for this one.
        m.StartSequence(m.GiveReward(m.rewardedShow_));
    });
}

void MaxManager::RequestRewardedVideo() {
    if (IsInternetAvailable() && !Sdk().IsRewardedAdReady(rewardedID)) {
        Sdk().LoadRewardedAd(rewardedID);
    }
}

// Asking also starts a load when nothing is ready, so a later call can succeed.
bool MaxManager::IsRewardedVideoAvailable() {
    const bool ready = Sdk().IsRewardedAdReady(rewardedID);
    if (!ready) {
        RequestRewardedVideo();
    }
    return ready;
}

void MaxManager::ShowRewardedVideo(std::function<void()> rewardedFuction) {
    // While this manager's own video is on its way, a new request only replaces the action.
    FullScreenAds::Claim screen;
    // rewardedScreen_ is non-empty from the grant until WatchScreen releases it, which is how a
    // video already on its way is recognised. A refused screen returns before the stored action is
    // touched.
    if (!rewardedScreen_ && IsInternetAvailable()) {
        screen = FullScreenAds::Take(sdk::AdKind::Rewarded);
        if (!screen) {
            return;
        }
    }
    rewardAction = std::move(rewardedFuction);
    // Counting starts at 1, so the first show never equals rewardPaidShow_, which starts at 0.
    ++rewardedShow_;
    if (screen) {
        rewardedScreen_ = std::move(screen);
        StartSequence(ShowRewardedWithDelay());
    }
}

engine::Sequence MaxManager::ShowRewardedWithDelay() {
    Norv_AdsManager::HideBanner();
    co_await delay0_2;
    Sdk().ShowRewardedAd(rewardedID);
}

engine::Sequence MaxManager::RewardedFailedDelay() {
    co_await delay0_6;
    co_await delay0_6;
    RequestRewardedVideo();
}

engine::Sequence MaxManager::RewardedCloseDelay() {
    co_await delay0_6;
    Norv_AdsManager::ShowBanner();
    co_await delay0_6;
    RequestRewardedVideo();
}

engine::Sequence MaxManager::GiveReward(int show) {
    co_await delay0_2;
    // If the SDK reports the reward twice for show 1, the first call sets rewardPaidShow_ to 1 and
    // runs the action; the second finds 1 equal to 1 and stops.
    if (rewardPaidShow_ == show) {
        engine::Log::Info("rewarded video: this show has already paid its reward");
        co_return;
    }
    // Marked before the action runs, so whatever the action starts finds this show already paid.
    rewardPaidShow_ = show;
    if (rewardAction) {
        rewardAction();
    }
}

// Banner.

void MaxManager::RegisterBannerEvents() {
    using Info = sdk::AdInfo;
    using Unit = std::string;
    sdk::BannerEvents& e = Sdk().banner;
    Subscribe(e.loaded, [](MaxManager& m, const Unit&, const Info&) {
        m.bannerState = AdViewState::IsShowing;
    });
    Subscribe(e.loadFailed, [](MaxManager& m, const Unit&, const sdk::ErrorInfo&) {
        // Back to Idle, so the next RequestAndShowBanner takes the branch that creates the view.
        m.bannerState = AdViewState::Idle;
    });
    Subscribe(e.clicked, [](MaxManager& m, const Unit&, const Info&) {
        m.bannerState = AdViewState::IsShowing;
    });
    Subscribe(e.revenuePaid, [](MaxManager& m, const Unit&, const Info& info) {
        m.StartSequence(m.RevenuePaidDelay(info));
    });
}

void MaxManager::RequestAndShowBanner() {
    if (!IsInternetAvailable()) {
        return;
    }
    // Idle creates the view and shows it; IsLoaded, the state HideBanner leaves, only shows the
    // existing view again. In IsLoading and IsShowing nothing is done, so repeated calls do not
    // create a second view.
    if (bannerState == AdViewState::Idle) {
        bannerState = AdViewState::IsLoading;
        CreateBannerView();
        ShowBanner();
    } else if (bannerState == AdViewState::IsLoaded) {
        ShowBanner();
    }
}

void MaxManager::CreateBannerView() {
    Sdk().CreateBanner(bannerID, bannerPosition);
    Sdk().SetBannerBackgroundColor(bannerID, 1.0f, 1.0f, 1.0f, 0.0f);
}

void MaxManager::ShowBanner() {
    bannerState = AdViewState::IsShowing;
    Sdk().ShowBanner(bannerID);
}

void MaxManager::HideBanner() {
    // Idle means no view to hide, so the state must not move to IsLoaded, or the next request
    // would skip creation.
    if (bannerState != AdViewState::Idle) {
        bannerState = AdViewState::IsLoaded;
        Sdk().HideBanner(bannerID);
    }
}

// App-open.

void MaxManager::RegisterAppOpenEvents() {
    sdk::FullScreenAdEvents& e = Sdk().appOpen;
    Subscribe(e.displayed, [](MaxManager& m, const std::string& unit, const sdk::AdInfo& info) {
        m.OnAppOpenDisplayedEvent(unit, info);
    });
    Subscribe(e.hidden, [](MaxManager& m, const std::string& unit, const sdk::AdInfo& info) {
        m.OnAppOpenDismissedEvent(unit, info);
    });
    Subscribe(e.revenuePaid, [](MaxManager& m, const std::string&, const sdk::AdInfo& info) {
        m.StartSequence(m.RevenuePaidDelay(info));
    });
}

void MaxManager::RequestAppOpenAD() {
    Sdk().LoadAppOpenAd(appOpenID);
}

void MaxManager::ShowAppOpen() {
    // An ad that is not ready is only loaded for a later call; it does not appear by itself once
    // loaded. This also covers reloading after a failed display, for which no app-open handler
    // requests a new ad.
    if (!Sdk().IsAppOpenAdReady(appOpenID)) {
        Sdk().LoadAppOpenAd(appOpenID);
        return;
    }
    FullScreenAds::Claim screen = FullScreenAds::Take(sdk::AdKind::AppOpen);
    if (!screen) {
        return;
    }
    appOpenScreen_ = std::move(screen);
    Sdk().ShowAppOpenAd(appOpenID);
}

void MaxManager::OnAppOpenDisplayedEvent(const std::string&, const sdk::AdInfo&) {}

void MaxManager::OnAppOpenDismissedEvent(const std::string&, const sdk::AdInfo&) {
    StartSequence(LoadAppOpenWithDelay());
}

engine::Sequence MaxManager::LoadAppOpenWithDelay() {
    co_await delay0_6;
    Norv_AdsManager::ShowBanner();
    co_await delay0_6;
    RequestAppOpenAD();
}

// Revenue.

engine::Sequence MaxManager::RevenuePaidDelay(sdk::AdInfo adInfo) {
    // adInfo is taken by value because the sequence outlives the event call that supplied it; a
    // reference could dangle after this wait. Analytics gets its report after 0.2 s and
    // attribution 0.6 s later.
    co_await delay0_2;
    // Straight to the analytics SDK: impressions are reported whether or not the game's own
    // analytics wrapper has found it ready.
    engine().System<sdk::AnalyticsService>().LogEvent(
        "ad_impression", {{"ad_platform", revenuePlatform},
                          {"ad_source", adInfo.networkName},
                          {"ad_unit_name", adInfo.adUnitIdentifier},
                          {"ad_format", adInfo.adFormat},
                          sdk::AnalyticsParameter::Number("value", adInfo.revenue),
                          {"currency", "USD"}});
    co_await delay0_6;
    sdk::AdRevenue record(revenueSource);
    record.setRevenue(adInfo.revenue, "USD");
    record.setAdRevenueNetwork(adInfo.networkName);
    record.setAdRevenueUnit(adInfo.adUnitIdentifier);
    record.setAdRevenuePlacement(adInfo.placement);
    engine().System<sdk::AdRevenueAttribution>().trackAdRevenue(record);
}

}  // namespace game
