#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "game/ads/full_screen_ads.h"
#include "game/ads/my_ads_manager_ui.h"
#include "sdk/ads/mediation_sdk.h"

namespace game {

class AdmobManager;

// Drives the mediation SDK: start-up, interstitial and rewarded slots with their reloads, the
// no-internet watch, the banner, the app-open ad and the revenue report of every mediation ad.
// Sits with AdmobManager on one scene object that survives scene loads; screens reach it only
// through Norv_AdsManager.
class MaxManager : public engine::Component {
  public:
    MyAdsManagerUI UI;
    static inline engine::Ref<MaxManager> Instance;
    AdType adType = AdType::LiveAds;
    sdk::BannerPosition bannerPosition = sdk::BannerPosition::BottomCenter;
    std::string maxSdkKey;
    std::string appOpenID;
    std::string bannerID;
    std::string interstitialID;
    std::string rewardedID;
    // How the revenue report names the platform and the attribution source.
    std::string revenuePlatform;
    std::string revenueSource;

    engine::Ref<AdmobManager> admobManager;
    // A full-screen ad of either network is on screen, or on its way there.
    bool isADShowing() const;

    void Start() override;
    void OnDestroy() override;

    void Initialize();
    void CheckNetworkConnection();
    engine::Sequence NetworkConnection();
    static bool IsInternetAvailable();

    void ShowInterstitialAd(std::function<void()> _interCloseAction);
    bool IsRewardedVideoAvailable();
    void ShowRewardedVideo(std::function<void()> rewardedFuction);

    void RequestAndShowBanner();
    void HideBanner();
    void ShowAppOpen();
    void OnAppOpenDisplayedEvent(const std::string& adUnitId, const sdk::AdInfo& adInfo);
    void OnAppOpenDismissedEvent(const std::string& adUnitId, const sdk::AdInfo& adInfo);

    // For the state dump and tests.
    bool initialized() const { return isInitialized; }
    AdViewState banner() const { return bannerState; }
    bool interstitialReady() const;
    bool rewardedReady() const;

  private:
    sdk::MediationSdk& Sdk() const;
    engine::Sequence RequestAds();
    void RegisterInterstitialEvents();
    void RegisterRewardedEvents();
    void RegisterBannerEvents();
    void RegisterAppOpenEvents();
    void RequestInterstitial();
    void RequestRewardedVideo();
    void RequestAppOpenAD();
    void CreateBannerView();
    void ShowBanner();
    void InitializeDirect();
    // Gives each mediation show's screen back when its ad closes or fails to open, whatever the
    // start-up sequence subscribed.
    void WatchScreen();
    engine::Sequence ShowInterstitialWithDelay();
    engine::Sequence InterstitialFailedDelay();
    engine::Sequence InterstitialCloseDelay();
    engine::Sequence ShowRewardedWithDelay();
    engine::Sequence RewardedFailedDelay();
    engine::Sequence RewardedCloseDelay();
    engine::Sequence GiveReward(int show);
    engine::Sequence LoadAppOpenWithDelay();
    engine::Sequence RevenuePaidDelay(sdk::AdInfo adInfo);
    // Subscribes `handler` to `event` for as long as this manager lives.
    template <class Event, class Handler>
    void Subscribe(Event& event, Handler handler);

    engine::WaitForSecondsRealtime delay0_2{0.2};
    engine::WaitForSecondsRealtime delay0_6{0.6};
    engine::WaitForSeconds pollWait{1.0};
    AdViewState bannerState = AdViewState::Idle;
    FullScreenAds::Claim interstitialScreen_;
    FullScreenAds::Claim rewardedScreen_;
    FullScreenAds::Claim appOpenScreen_;
    std::function<void()> interCloseAction;
    std::function<void()> rewardAction;
    bool isInitialized = false;
    bool initSubscribed_ = false;
    // Each show of a rewarded video pays at most once, however often the SDK reports a reward.
    int rewardedShow_ = 0;
    int rewardPaidShow_ = 0;
    std::vector<std::function<void()>> unsubscribe_;
};

}  // namespace game
