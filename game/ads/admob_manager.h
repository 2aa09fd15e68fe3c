#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "game/ads/full_screen_ads.h"
#include "sdk/ads/direct_ad_network.h"
#include "sdk/ads/mediation_sdk.h"

namespace game {

class MaxManager;

// The direct network's position for a mediation banner position; the centred ones fall back to
// the bottom.
sdk::AdPosition ToNetworkPosition(sdk::BannerPosition position);

// Drives the direct ad network beside MaxManager: the banner and app-open ad when the remote
// switches choose this network, the rewarded interstitial always, the app-open ad on every return
// to the foreground, and the revenue records of its ads.
//
// Each show of the rewarded interstitial ends in exactly one of its two actions: the reward's
// when the reward arrives before the close or within a second after it, the skip's otherwise,
// including when the ad cannot be shown at all. A reward reported later still is logged and
// pays nothing.
class AdmobManager : public engine::Component {
  public:
    static constexpr double kLateRewardGrace = 1.0;

    // Authored identifiers, and the network's published test ones used by test builds.
    std::string appID;
    std::string bannerID;
    std::string appOpenID;
    std::string rewardedInterID;
    std::string testBannerID;
    std::string testAppOpenID;
    std::string testRewardedInterID;
    std::string rewardedInterKeyword;
    std::string revenueSource;

    std::function<void()> rewardedInterSkip;
    std::function<void()> rewardedInterComplete;

    void OnEnable() override;
    void OnDestroy() override;

    void SetIDAndBannerPos();
    void Initialize();
    void ShowBanner();
    void HideBanner();
    void RequestAppOpen();
    void ShowAppOpen();
    bool IsRewardedInterAvailable() const;
    void RequestRewardedInter();
    void ShowRewardedInterstitialAd(std::function<void()> complete, std::function<void()> skip);

    // For the state dump and tests.
    bool initialized() const { return initialized_; }
    bool bannerShowing() const { return isBannerShowing; }
    bool hasBannerView() const { return bannerView != nullptr; }
    bool appOpenLoaded() const { return appOpenView != nullptr; }
    bool rewardedInterLoaded() const { return _rewardedInterstitialAd != nullptr; }
    sdk::AdPosition position() const { return bannerPosition; }
    const std::string& currentBannerID() const { return bannerID; }

  private:
    static bool IsInternetAvailable();
    void OnAppStateChanged(sdk::AppState state);
    engine::Sequence RequestAds();
    void LoadBannerAd();
    void CreateBannerView();
    void ListenToBannerAdEvents();
    engine::Sequence LoadAppOpen();
    void ListenToAppOpenEvents();
    void ListenToRewardedInterEvents();
    engine::Sequence RequestRewardedInterDelay();
    engine::Sequence RevenuePaidDelay(sdk::AdValue adValue);
    engine::Sequence AwaitLateReward(int show);
    // Takes the screen for `ad` and keeps the ad alive until it closes or fails, so its events
    // come even where a reload has let go of it. False when another ad has the screen.
    bool TakeScreen(std::shared_ptr<sdk::FullScreenAd> ad, sdk::AdKind kind);
    // Gives the screen back if `ad` is the one that has it.
    void EndShow(const std::weak_ptr<sdk::FullScreenAd>& ad);
    // Ends show `show` with one of its actions, once.
    void Settle(int show, bool rewarded);

    engine::Ref<MaxManager> maxManager;
    engine::WaitForSecondsRealtime delay0_2{0.2};
    engine::WaitForSecondsRealtime delay0_6{0.6};
    engine::WaitForSecondsRealtime lateRewardGrace{kLateRewardGrace};
    sdk::AdPosition bannerPosition = sdk::AdPosition::Bottom;
    std::shared_ptr<sdk::AppOpenAd> appOpenView;
    std::shared_ptr<sdk::BannerView> bannerView;
    std::shared_ptr<sdk::RewardedInterstitialAd> _rewardedInterstitialAd;
    FullScreenAds::Claim screen_;
    std::shared_ptr<sdk::FullScreenAd> screenAd_;
    bool isBannerShowing = false;
    bool initialized_ = false;
    bool initRequested_ = false;
    int appStateSubscription_ = 0;
    // The show in progress and whether one of its actions has run.
    int interShow_ = 0;
    bool interSettled_ = true;
};

}  // namespace game
