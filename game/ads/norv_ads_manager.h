#pragma once

#include <cstdint>
#include <functional>
#include <limits>

namespace game {

// The one door through which screens ask for ads. It checks reachability, the remote switches
// and the interstitial pacing, then hands the request to an ad manager. Callers learn nothing
// back except through the actions they hand in for rewarded ads.
//
// The managers are MaxManager's static instance and the AdmobManager beside it; where they are
// missing a request does nothing and a query answers false. What became of every request is
// kept in AdRequestLog.
//
// At most one full-screen ad is on screen (FullScreenAds keeps the count): while one is up, or
// on its way, a rewarded offer finds no video, an interstitial request is dropped and logged,
// and no app-open is shown; nor is one during the completion's countdown.
class Norv_AdsManager {
  public:
    Norv_AdsManager() = delete;

    // When the last interstitial finished closing, in seconds of the engine's real-time clock.
    // That clock is monotonic, so a change of the device's wall clock can neither hold
    // interstitials back nor release them early. Starts before any possible moment, so the
    // first interstitial of a run is never held back.
    static inline double lastInterTime = -std::numeric_limits<double>::infinity();
    static inline std::int32_t timeToShowInter = 90;

    static bool IsInternetAvailable();
    static bool CanShowInter();
    static void ResetInterTimer();

    static void ShowInterstitial();
    static bool IsVideoAvailable();
    static void ShowRewardedVideo(std::function<void()> rewardedFuction);
    static void ShowBanner();
    static void HideBanner();
    static void CheckNetworkConnection();
    static void RequestRewardedInter();
    static bool IsRewardedInterstitialAvailable();
    static void ShowRewardedInterstitial(std::function<void()> rewardedFuction,
                                         std::function<void()> SkipFunction);
    static void ShowAppOpen();

    // Seconds on the pacing clock.
    static double Now();
};

}  // namespace game
