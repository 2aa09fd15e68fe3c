/*
 * Runs one ad network's banner, app-open and rewarded interstitial ads, from start-up through
 * load, show and reload. Initialize chooses the ids, starts the network once and then requests the
 * first banner and app-open ad after short waits. Full-screen ads must claim the shared screen
 * through TakeScreen before showing, and their close or failure event returns it through EndShow.
 * Rewarded shows are numbered, so a late reward, close or timer can settle only the show it
 * belongs to. Callbacks hold a Ref and test it first, because the network may answer after the
 * component is gone.
 */
#include "game/ads/admob_manager.h"

#include "engine/core/charconv_compat.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/ads/ads_remote_config_manager.h"
#include "game/ads/max_manager.h"
#include "game/ads/my_ads_manager_ui.h"
#include "game/ads/norv_ads_manager.h"
#include "sdk/ads/ad_revenue_attribution.h"

namespace game {
namespace {

// Null while no live holder exists, and callers differ on that: Initialize and RequestAppOpen
// carry on without a config, while RequestAds stops.
AdsRemoteConfigManager* Config() {
    return AdsRemoteConfigManager::Instance.get();
}

sdk::DirectAdNetwork& Network() {
    return engine::Engine::Current().System<sdk::DirectAdNetwork>();
}

// The shortest text that reads back as the same number ("1", "0.25").
std::string Number(double value) {
    char text[32];
    // The shortest form of a double needs at most 24 characters, so 32 always suffice and the
    // error code can be ignored. The string is built from the returned end pointer because
    // to_chars writes no terminator.
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

}  // namespace

sdk::AdPosition ToNetworkPosition(sdk::BannerPosition position) {
    using From = sdk::BannerPosition;
    using To = sdk::AdPosition;
    switch (position) {
        case From::TopLeft:
            return To::TopLeft;
        case From::TopCenter:
            return To::Top;
        case From::TopRight:
            return To::TopRight;
        case From::BottomLeft:
            return To::BottomLeft;
        case From::BottomRight:
            return To::BottomRight;
        // Every position without a case of its own lands here, so a value added to the enum later
        // would silently become Bottom.
        default:
            return To::Bottom;
    }
}

bool AdmobManager::IsInternetAvailable() {
    return Norv_AdsManager::IsInternetAvailable();
}

void AdmobManager::OnEnable() {
    // A non-zero id means the subscription already exists. Enabling the component again must not
    // add a second one, or each return to the foreground would be handled twice.
    if (appStateSubscription_ != 0) {
        return;
    }
    engine::Ref<AdmobManager> self = refAs<AdmobManager>();
    appStateSubscription_ = Network().appStateChanged.Subscribe([self](sdk::AppState state) {
        if (AdmobManager* m = self.get()) {
            m->OnAppStateChanged(state);
        }
    });
}

void AdmobManager::OnDestroy() {
    // Network() needs a current engine, so during engine teardown the unsubscribe is skipped and
    // only the id is cleared.
    if (engine::Engine::TryCurrent() && appStateSubscription_ != 0) {
        Network().appStateChanged.Unsubscribe(appStateSubscription_);
    }
    appStateSubscription_ = 0;
}

void AdmobManager::OnAppStateChanged(sdk::AppState state) {
    if (state == sdk::AppState::Foreground) {
        // Goes through the shared ads manager instead of calling this class's own ShowAppOpen
        // directly.
        Norv_AdsManager::ShowAppOpen();
    }
}

void AdmobManager::SetIDAndBannerPos() {
    MaxManager* max = GetComponent<MaxManager>();
    maxManager = max ? max->refAs<MaxManager>() : engine::Ref<MaxManager>();
    if (!max) {
        return;
    }
    // The test ids overwrite the authored ones in place, so the authored values are gone from this
    // component afterwards. Without a MaxManager on the same object, the ids and the banner
    // position stay as they were.
    if (max->adType == AdType::TestAds) {
        appOpenID = testAppOpenID;
        bannerID = testBannerID;
        rewardedInterID = testRewardedInterID;
    }
    bannerPosition = ToNetworkPosition(max->bannerPosition);
}

void AdmobManager::Initialize() {
    // Must come before any load, since the banner, app-open and rewarded requests read these
    // fields when they run.
    SetIDAndBannerPos();
    if (!IsInternetAvailable()) {
        return;
    }
    if (const auto* config = Config(); config && config->hideAllAds) {
        return;
    }
    // Asked once: every answer would start the start-up loads again.
    if (initRequested_) {
        return;
    }
    // Set only after the connection and hide-all checks have passed, so a call refused by either
    // can simply be made again later.
    initRequested_ = true;
    engine::Ref<AdmobManager> self = refAs<AdmobManager>();
    Network().Initialize([self](const sdk::InitializationStatus&) {
        if (AdmobManager* m = self.get()) {
            m->initialized_ = true;
            engine::Log::Info("Admob Initialized!");
            m->StartSequence(m->RequestAds());
        }
    });
}

engine::Sequence AdmobManager::RequestAds() {
    co_await delay0_2;
    const AdsRemoteConfigManager* config = Config();
    if (!config) {
        co_return;
    }
    // Copied before the second wait so that the config pointer is not used after the sequence
    // resumes. With both switches on, the banner is requested 0.2 s after initialization and the
    // app-open ad at 0.8 s.
    const bool appOpen = config->useAdmobAppOpen;
    if (config->useAdmobBanner) {
        ShowBanner();
    }
    if (appOpen) {
        co_await delay0_6;
        RequestAppOpen();
    }
}

bool AdmobManager::TakeScreen(std::shared_ptr<sdk::FullScreenAd> ad, sdk::AdKind kind) {
    // The claim is held in a local first: a refusal leaves screen_ and screenAd_ untouched, so the
    // ad that is already up keeps its claim.
    FullScreenAds::Claim screen = FullScreenAds::Take(kind);
    if (!screen) {
        return false;
    }
    screen_ = std::move(screen);
    screenAd_ = std::move(ad);
    return true;
}

void AdmobManager::EndShow(const std::weak_ptr<sdk::FullScreenAd>& ad) {
    // The null test matters because an expired weak pointer locks to null, which would equal an
    // empty screenAd_. An event from an earlier ad does not match either, and so cannot give back
    // the screen of the current one.
    if (screenAd_ && screenAd_ == ad.lock()) {
        screen_.GiveBack();
        screenAd_.reset();
    }
}

// Banner.

void AdmobManager::ShowBanner() {
    if (isBannerShowing || !IsInternetAvailable()) {
        return;
    }
    // The first call only creates and loads the view; isBannerShowing turns true when the load
    // event arrives. Later calls reuse the view, for instance after HideBanner has cleared the
    // flag.
    if (!bannerView) {
        LoadBannerAd();
        return;
    }
    isBannerShowing = true;
    bannerView->Show();
}

void AdmobManager::LoadBannerAd() {
    if (bannerView) {
        return;
    }
    CreateBannerView();
    bannerView->LoadAd(sdk::AdRequest{});
}

void AdmobManager::CreateBannerView() {
    bannerView = std::make_shared<sdk::BannerView>(bannerID, sdk::AdSize::Banner(), bannerPosition);
    // Handlers are attached here, before LoadBannerAd starts the load, so the loaded event cannot
    // be missed.
    ListenToBannerAdEvents();
}

void AdmobManager::ListenToBannerAdEvents() {
    engine::Ref<AdmobManager> self = refAs<AdmobManager>();
    bannerView->OnBannerAdLoaded = [self] {
        if (AdmobManager* m = self.get()) {
            m->isBannerShowing = true;
        }
    };
    bannerView->OnAdPaid = [self](const sdk::AdValue& value) {
        if (AdmobManager* m = self.get()) {
            m->StartSequence(m->RevenuePaidDelay(value));
        }
    };
}

void AdmobManager::HideBanner() {
    if (bannerView) {
        isBannerShowing = false;
        bannerView->Hide();
    }
}

// App-open.

void AdmobManager::RequestAppOpen() {
    if (!IsInternetAvailable()) {
        return;
    }
    if (const auto* config = Config(); config && (!config->useBannerAd || config->hideAllAds)) {
        return;
    }
    // The old ad is dropped before the load starts, so appOpenView stays empty until the new one
    // arrives. If the load fails it remains empty, and the next ShowAppOpen asks again.
    if (appOpenView) {
        appOpenView->Destroy();
        appOpenView.reset();
    }
    engine::Log::Info("Loading the app open ad.");
    engine::Ref<AdmobManager> self = refAs<AdmobManager>();
    sdk::AppOpenAd::Load(
        appOpenID, sdk::AdRequest{},
        [self](std::shared_ptr<sdk::AppOpenAd> ad, const sdk::LoadAdError* error) {
            AdmobManager* m = self.get();
            if (!m) {
                return;
            }
            if (!ad || error) {
                engine::Log::Info("app open ad failed to load an ad with error : " +
                                  (error ? error->ToString() : std::string()));
                return;
            }
            engine::Log::Info("App open ad loaded with response : " +
                              ad->GetResponseInfo().ToString());
            m->appOpenView = std::move(ad);
            m->ListenToAppOpenEvents();
        });
}

void AdmobManager::ListenToAppOpenEvents() {
    engine::Ref<AdmobManager> self = refAs<AdmobManager>();
    sdk::AppOpenAd& ad = *appOpenView;
    // Weak on purpose: the handlers are stored in the ad itself, and a shared pointer captured
    // there would keep the ad alive through its own callbacks.
    const std::weak_ptr<sdk::FullScreenAd> shown = appOpenView;
    ad.OnAdImpressionRecorded = [] { engine::Log::Info("App open ad recorded an impression."); };
    ad.OnAdClicked = [] { engine::Log::Info("App open ad was clicked."); };
    ad.OnAdFullScreenContentOpened = [] {
        engine::Log::Info("App open ad full screen content opened.");
    };
    ad.OnAdFullScreenContentClosed = [self, shown] {
        engine::Log::Info("App open ad full screen content closed.");
        if (AdmobManager* m = self.get()) {
            // The screen is released before the reload is queued; the replacement is requested 0.6
            // s later.
            m->EndShow(shown);
            m->StartSequence(m->LoadAppOpen());
        }
    };
    ad.OnAdFullScreenContentFailed = [self, shown](const sdk::AdError& error) {
        engine::Log::Info("App open ad failed to open full screen content with error : " +
                          error.ToString());
        if (AdmobManager* m = self.get()) {
            m->EndShow(shown);
        }
    };
    ad.OnAdPaid = [self](const sdk::AdValue& value) {
        if (AdmobManager* m = self.get()) {
            m->StartSequence(m->RevenuePaidDelay(value));
        }
    };
}

void AdmobManager::ShowAppOpen() {
    // With nothing loaded, this call shows no ad and only prepares one for a later call. When the
    // screen is taken, the loaded ad is kept for the next attempt.
    if (!appOpenView) {
        StartSequence(LoadAppOpen());
        return;
    }
    if (TakeScreen(appOpenView, sdk::AdKind::AppOpen)) {
        appOpenView->Show();
    }
}

engine::Sequence AdmobManager::LoadAppOpen() {
    co_await delay0_6;
    RequestAppOpen();
}

// Rewarded interstitial.

bool AdmobManager::IsRewardedInterAvailable() const {
    // The pointer test must precede CanShowAd. ShowRewardedInterstitialAd repeats the last two
    // tests but not the connection test.
    return IsInternetAvailable() && _rewardedInterstitialAd && _rewardedInterstitialAd->CanShowAd();
}

void AdmobManager::RequestRewardedInter() {
    if (_rewardedInterstitialAd) {
        _rewardedInterstitialAd->Destroy();
        _rewardedInterstitialAd.reset();
    }
    engine::Log::Info("Loading the rewarded interstitial ad.");
    sdk::AdRequest request;
    request.Keywords.insert(rewardedInterKeyword);
    engine::Ref<AdmobManager> self = refAs<AdmobManager>();
    sdk::RewardedInterstitialAd::Load(
        rewardedInterID, request,
        [self](std::shared_ptr<sdk::RewardedInterstitialAd> ad, const sdk::LoadAdError* error) {
            AdmobManager* m = self.get();
            if (!m) {
                return;
            }
            if (!ad || error) {
                engine::Log::Error("rewarded interstitial ad failed to load an ad with error : " +
                                   (error ? error->ToString() : std::string()));
                return;
            }
            engine::Log::Info("Rewarded interstitial ad loaded with response : " +
                              ad->GetResponseInfo().ToString());
            m->_rewardedInterstitialAd = std::move(ad);
            m->ListenToRewardedInterEvents();
        });
}

void AdmobManager::ShowRewardedInterstitialAd(std::function<void()> complete,
                                              std::function<void()> skip) {
    rewardedInterSkip = nullptr;
    rewardedInterComplete = nullptr;
    rewardedInterSkip = std::move(skip);
    rewardedInterComplete = std::move(complete);
    // The number ties callbacks and timers to this show. If show 3 is followed by show 4, a timer
    // still holding 3 no longer matches interShow_ and does nothing.
    const int show = ++interShow_;
    interSettled_ = false;
    if (!_rewardedInterstitialAd || !_rewardedInterstitialAd->CanShowAd()) {
        // The caller waits for one of its actions, so an ad that is not there is a skip.
        engine::Log::Info("Rewarded interstitial ad is not ready; the offer is skipped.");
        Settle(show, false);
        return;
    }
    if (!TakeScreen(_rewardedInterstitialAd, sdk::AdKind::RewardedInterstitial)) {
        Settle(show, false);
        return;
    }
    engine::Ref<AdmobManager> self = refAs<AdmobManager>();
    _rewardedInterstitialAd->Show([self, show](const sdk::NetworkReward& reward) {
        AdmobManager* m = self.get();
        if (!m) {
            return;
        }
        // Settle makes the same test, but it is needed here too so that an unpaid reward gets its
        // own log message instead of the rewarded one.
        if (show != m->interShow_ || m->interSettled_) {
            engine::Log::Info(
                "Rewarded interstitial ad reported its reward after the close; "
                "nothing is paid.");
            return;
        }
        m->Settle(show, true);
        engine::Log::Info("Rewarded interstitial ad rewarded the user. Type: " + reward.Type +
                          ", amount: " + Number(reward.Amount) + ".");
    });
}

void AdmobManager::Settle(int show, bool rewarded) {
    if (show != interShow_ || interSettled_) {
        return;
    }
    interSettled_ = true;
    // The chosen action is copied out and both fields are cleared before it runs. It may start
    // another rewarded show, and clearing afterwards would wipe that show's new actions.
    std::function<void()> action = rewarded ? rewardedInterComplete : rewardedInterSkip;
    rewardedInterSkip = nullptr;
    rewardedInterComplete = nullptr;
    if (action) {
        action();
    }
}

void AdmobManager::ListenToRewardedInterEvents() {
    engine::Ref<AdmobManager> self = refAs<AdmobManager>();
    sdk::RewardedInterstitialAd& ad = *_rewardedInterstitialAd;
    const std::weak_ptr<sdk::FullScreenAd> shown = _rewardedInterstitialAd;
    ad.OnAdPaid = [self](const sdk::AdValue& value) {
        // The network counts in millionths of the currency; people read the currency.
        engine::Log::Info("Rewarded interstitial ad paid " +
                          Number(static_cast<double>(value.Value) / 1'000'000.0) + " " +
                          value.CurrencyCode + ".");
        if (AdmobManager* m = self.get()) {
            m->StartSequence(m->RevenuePaidDelay(value));
        }
    };
    ad.OnAdImpressionRecorded = [] {
        engine::Log::Info("Rewarded interstitial ad recorded an impression.");
    };
    ad.OnAdClicked = [] { engine::Log::Info("Rewarded interstitial ad was clicked."); };
    ad.OnAdFullScreenContentOpened = [] {
        engine::Log::Info("Rewarded interstitial ad full screen content opened.");
    };
    ad.OnAdFullScreenContentClosed = [self, shown] {
        engine::Log::Info("Rewarded interstitial ad full screen content closed.");
        AdmobManager* m = self.get();
        if (!m) {
            return;
        }
        m->EndShow(shown);
        // The close alone does not decide the outcome. If the reward has already settled the show,
        // no timer is needed; otherwise the skip waits out the grace, while the reload below runs
        // on its own 0.6 s delay.
        if (!m->interSettled_) {
            // A reward may still be on its way: it counts if it comes within the grace.
            m->StartSequence(m->AwaitLateReward(m->interShow_));
        }
        m->StartSequence(m->RequestRewardedInterDelay());
    };
    ad.OnAdFullScreenContentFailed = [self, shown](const sdk::AdError& error) {
        engine::Log::Error(
            "Rewarded interstitial ad failed to open full screen content with error : " +
            error.ToString());
        if (AdmobManager* m = self.get()) {
            m->EndShow(shown);
            // A failed opening gets no grace period: the skip runs at once, unless the show is
            // already settled.
            m->Settle(m->interShow_, false);
        }
    };
}

engine::Sequence AdmobManager::AwaitLateReward(int show) {
    co_await lateRewardGrace;
    // Harmless if the reward won the race: one arriving 0.4 s after the close sets interSettled_,
    // so this call at 1.0 s returns without running the skip.
    Settle(show, false);
}

engine::Sequence AdmobManager::RequestRewardedInterDelay() {
    co_await delay0_6;
    RequestRewardedInter();
}

// The value is taken by copy because the sequence resumes 0.2 s later, when the event's reference
// argument may no longer exist. For example, 2,500 millionths is recorded as about 0.0025 of the
// currency.
engine::Sequence AdmobManager::RevenuePaidDelay(sdk::AdValue adValue) {
    co_await delay0_2;
    sdk::AdRevenue record(revenueSource);
    // Divided in single precision, as the network's own conversion does.
    const float dollars = static_cast<float>(adValue.Value) / 1'000'000.0f;
    record.setRevenue(static_cast<double>(dollars), adValue.CurrencyCode);
    engine().System<sdk::AdRevenueAttribution>().trackAdRevenue(record);
}

}  // namespace game
