/*
 * Acts as the static front door through which ads are requested, and decides whether a request
 * goes on and to which network. A request passes those checks that apply to it, such as
 * connection, remote switches, pacing and the shared screen, and then goes to MaxManager or to the
 * AdmobManager that MaxManager holds. AdRequestLog receives the reason for a refusal or the
 * destination of a request. The screen check here is an early refusal that takes no claim;
 * MaxManager takes the claim itself when it starts a show. A missing config manager blocks
 * nothing, since its switches are tested only when it exists.
 */
#include "game/ads/norv_ads_manager.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/app_services.h"
#include "game/ads/ad_request_log.h"
#include "game/ads/admob_manager.h"
#include "game/ads/ads_remote_config_manager.h"
#include "game/ads/full_screen_ads.h"
#include "game/ads/max_manager.h"

namespace game {
namespace {

// Outcomes as AdRequestLog records them.
constexpr const char* kOffline = "offline";
constexpr const char* kHideAllAds = "hideAllAds";
constexpr const char* kPaced = "paced";
constexpr const char* kNoMediation = "noMediationManager";
constexpr const char* kNoDirect = "noDirectManager";
constexpr const char* kAdShowing = "adShowing";

// These record where a request was sent, not whether an ad appeared.
constexpr const char* kMediation = "mediation";
constexpr const char* kDirect = "direct";

// Null means no switches are known; callers then fall through to their defaults.
AdsRemoteConfigManager* Config() {
    return AdsRemoteConfigManager::Instance.get();
}

MaxManager* Mediation() {
    return MaxManager::Instance.get();
}

// The direct manager is found only through the mediation manager, so without the latter both
// networks are out of reach.
AdmobManager* Direct() {
    MaxManager* mediation = Mediation();
    return mediation ? mediation->admobManager.get() : nullptr;
}

// A full-screen ad is on screen, or on its way there: no other is started over it.
bool ScreenTaken() {
    return FullScreenAds::onScreen() > 0;
}

}  // namespace

double Norv_AdsManager::Now() {
    const engine::Engine* running = engine::Engine::TryCurrent();
    // Without a running engine the clock reads 0.0, so pacing code can call this at any time.
    return running ? running->time().realtime : 0.0;
}

bool Norv_AdsManager::IsInternetAvailable() {
    using engine::NetworkReachability;
    const NetworkReachability reachability = engine::AppServices::internetReachability();
    // Any value other than these two counts as offline. It tells that a network is reachable, not
    // that an ad server answers.
    return reachability == NetworkReachability::ReachableViaCarrierDataNetwork ||
           reachability == NetworkReachability::ReachableViaLocalAreaNetwork;
}

bool Norv_AdsManager::CanShowInter() {
    // The limit itself is allowed: with a last close at 100 s and an interval of 30 s, 129 s is
    // refused and 130 s passes.
    return Now() - lastInterTime >= timeToShowInter;
}

void Norv_AdsManager::ResetInterTimer() {
    // MaxManager calls this shortly after an interstitial closes, which starts the next interval.
    lastInterTime = Now();
}

void Norv_AdsManager::ShowInterstitial() {
    constexpr const char* op = "ShowInterstitial";
    if (!IsInternetAvailable()) {
        // Record returns nothing, so this form logs the refusal and leaves in one statement.
        return AdRequestLog::Record(op, kOffline);
    }
    if (const auto* config = Config()) {
        if (config->hideAllAds) {
            return AdRequestLog::Record(op, kHideAllAds);
        }
        if (!config->useInterstitial) {
            return AdRequestLog::Record(op, "useInterstitialOff");
        }
    }
    // Tested before the screen and the manager, so a request that is too early is recorded as
    // paced whatever else would have stopped it.
    if (!CanShowInter()) {
        return AdRequestLog::Record(op, kPaced);
    }
    if (ScreenTaken()) {
        engine::Log::Info(
            "ShowInterstitial: another full-screen ad is on screen; the interstitial is dropped");
        return AdRequestLog::Record(op, kAdShowing);
    }
    MaxManager* mediation = Mediation();
    if (!mediation) {
        return AdRequestLog::Record(op, kNoMediation);
    }
    AdRequestLog::Record(op, kMediation);
    // No close action is passed, which also clears one left from an earlier call. If no ad is
    // ready, MaxManager only starts a load and nothing is shown.
    mediation->ShowInterstitialAd(nullptr);
}

bool Norv_AdsManager::IsVideoAvailable() {
    constexpr const char* op = "IsVideoAvailable";
    if (!IsInternetAvailable()) {
        AdRequestLog::Record(op, kOffline);
        return false;
    }
    // Either switch refuses, but hideAllAds wins as the recorded reason when both apply.
    if (const auto* config = Config(); config && (!config->useRewarded || config->hideAllAds)) {
        AdRequestLog::Record(op, config->hideAllAds ? kHideAllAds : "useRewardedOff");
        return false;
    }
    if (ScreenTaken()) {
        // As for a video that is not there: the offer says so, and nothing starts over the ad.
        AdRequestLog::Record(op, kAdShowing);
        return false;
    }
    MaxManager* mediation = Mediation();
    if (!mediation) {
        AdRequestLog::Record(op, kNoMediation);
        return false;
    }
    // A negative answer also makes MaxManager request a video, so callers may ask again later.
    const bool ready = mediation->IsRewardedVideoAvailable();
    AdRequestLog::Record(op, ready ? "ready" : "notReady");
    return ready;
}

void Norv_AdsManager::ShowRewardedVideo(std::function<void()> rewardedFuction) {
    constexpr const char* op = "ShowRewardedVideo";
    if (!IsInternetAvailable()) {
        return AdRequestLog::Record(op, kOffline);
    }
    if (ScreenTaken()) {
        // Not started, as for a video that is not there: the action never runs.
        return AdRequestLog::Record(op, kAdShowing);
    }
    MaxManager* mediation = Mediation();
    if (!mediation) {
        // A missing manager never rewards.
        return AdRequestLog::Record(op, kNoMediation);
    }
    AdRequestLog::Record(op, kMediation);
    // The action is handed over and runs only when the SDK reports a reward.
    mediation->ShowRewardedVideo(std::move(rewardedFuction));
}

void Norv_AdsManager::ShowBanner() {
    constexpr const char* op = "ShowBanner";
    if (!IsInternetAvailable()) {
        return AdRequestLog::Record(op, kOffline);
    }
    // Kept for the whole method because two decisions need it: whether banners are allowed and
    // which network serves them.
    const auto* config = Config();
    if (config && (!config->useBannerAd || config->hideAllAds)) {
        return AdRequestLog::Record(op, config->hideAllAds ? kHideAllAds : "useBannerAdOff");
    }
    // Either network is reached through the mediation manager.
    MaxManager* mediation = Mediation();
    if (!mediation) {
        return AdRequestLog::Record(op, kNoMediation);
    }
    // Must match the choice in HideBanner, or one network's banner would be shown and the other's
    // hidden.
    if (config && config->useAdmobBanner) {
        AdRequestLog::Record(op, kDirect);
        if (AdmobManager* direct = Direct()) {
            direct->ShowBanner();
        }
        return;
    }
    AdRequestLog::Record(op, kMediation);
    mediation->RequestAndShowBanner();
}

// Neither the connection nor the ad switches are checked, so a banner already on screen can be
// hidden even after going offline.
void Norv_AdsManager::HideBanner() {
    constexpr const char* op = "HideBanner";
    MaxManager* mediation = Mediation();
    if (!mediation) {
        return AdRequestLog::Record(op, kNoMediation);
    }
    if (const auto* config = Config(); config && config->useAdmobBanner) {
        AdRequestLog::Record(op, kDirect);
        // A direct banner that has no view yet is left alone.
        if (AdmobManager* direct = Direct(); direct && direct->hasBannerView()) {
            direct->HideBanner();
        }
        return;
    }
    AdRequestLog::Record(op, kMediation);
    mediation->HideBanner();
}

void Norv_AdsManager::CheckNetworkConnection() {
    constexpr const char* op = "CheckNetworkConnection";
    // No connection check here: the point of the call is to start the watch that waits for the
    // network to return.
    if (const auto* config = Config(); config && !config->useNoInternetPopup) {
        return AdRequestLog::Record(op, "useNoInternetPopupOff");
    }
    MaxManager* mediation = Mediation();
    if (!mediation) {
        return AdRequestLog::Record(op, kNoMediation);
    }
    AdRequestLog::Record(op, kMediation);
    mediation->CheckNetworkConnection();
}

void Norv_AdsManager::RequestRewardedInter() {
    constexpr const char* op = "RequestRewardedInter";
    if (!IsInternetAvailable()) {
        return AdRequestLog::Record(op, kOffline);
    }
    if (const auto* config = Config();
        config && (config->hideAllAds || !config->useRewardedInter)) {
        return AdRequestLog::Record(op, config->hideAllAds ? kHideAllAds : "useRewardedInterOff");
    }
    // Only the direct network serves this kind, so there is no mediation path to fall back on.
    AdmobManager* direct = Direct();
    if (!direct) {
        return AdRequestLog::Record(op, kNoDirect);
    }
    AdRequestLog::Record(op, kDirect);
    direct->RequestRewardedInter();
}

bool Norv_AdsManager::IsRewardedInterstitialAvailable() {
    constexpr const char* op = "IsRewardedInterstitialAvailable";
    if (!IsInternetAvailable()) {
        AdRequestLog::Record(op, kOffline);
        return false;
    }
    if (const auto* config = Config();
        config && (config->hideAllAds || !config->useRewardedInter)) {
        AdRequestLog::Record(op, config->hideAllAds ? kHideAllAds : "useRewardedInterOff");
        return false;
    }
    // A taken screen is reported as unavailable even if an ad is loaded, so no offer is made that
    // could not be shown now.
    if (ScreenTaken()) {
        AdRequestLog::Record(op, kAdShowing);
        return false;
    }
    const AdmobManager* direct = Direct();
    if (!direct) {
        AdRequestLog::Record(op, kNoDirect);
        return false;
    }
    // Unlike IsVideoAvailable, this starts no load itself when the answer is no; loading goes
    // through RequestRewardedInter.
    const bool available = direct->IsRewardedInterAvailable();
    AdRequestLog::Record(op, available ? "ready" : "notReady");
    return available;
}

void Norv_AdsManager::ShowRewardedInterstitial(std::function<void()> rewardedFuction,
                                               std::function<void()> SkipFunction) {
    engine::Log::Info("---> ShowRewardedInterstitial");
    AdmobManager* direct = Direct();
    // The direct manager is tested first, so a missing one is recorded as such even while another
    // ad has the screen.
    if (!direct || ScreenTaken()) {
        AdRequestLog::Record("ShowRewardedInterstitial", direct ? kAdShowing : kNoDirect);
        // The caller waits for one of its actions: with no ad to show, that is the skip.
        if (SkipFunction) {
            // Runs before this method returns, so the caller must be ready for it during the call.
            SkipFunction();
        }
        return;
    }
    AdRequestLog::Record("ShowRewardedInterstitial", kDirect);
    // From here both actions belong to the direct manager, and the skip is not called here as
    // well.
    direct->ShowRewardedInterstitialAd(std::move(rewardedFuction), std::move(SkipFunction));
}

void Norv_AdsManager::ShowAppOpen() {
    constexpr const char* op = "ShowAppOpen";
    const auto* config = Config();
    if (config && !config->useAppOpen) {
        return AdRequestLog::Record(op, "useAppOpenOff");
    }
    // Checked apart from the countdown below: this one is an ad that has the screen now, the other
    // a promise made before any ad has taken it.
    if (ScreenTaken()) {
        return AdRequestLog::Record(op, kAdShowing);
    }
    if (FullScreenAds::appOpenHeld()) {
        // The completion's countdown has promised the screen to its rewarded interstitial.
        return AdRequestLog::Record(op, "countdown");
    }
    MaxManager* mediation = Mediation();
    // Without a holder there is no switch to the direct network, so the mediation path is taken.
    const bool useAdmobAppOpen = config && config->useAdmobAppOpen;
    engine::Log::Info(std::string("App Open bool: ") + (useAdmobAppOpen ? "True" : "False"));
    engine::Log::Info(useAdmobAppOpen ? "App Open admob" : "App Open max");
    // Needed for either network, since the direct manager is reached through this one.
    if (!mediation) {
        return AdRequestLog::Record(op, kNoMediation);
    }
    if (useAdmobAppOpen) {
        AdRequestLog::Record(op, kDirect);
        if (AdmobManager* direct = Direct()) {
            direct->ShowAppOpen();
        }
        return;
    }
    AdRequestLog::Record(op, kMediation);
    mediation->ShowAppOpen();
}

}  // namespace game
