#include "game/ads/norv_ads_manager.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/app_services.h"
#include "game/ads/ad_request_log.h"
#include "game/ads/ads_remote_config_manager.h"

namespace game {
namespace {

// Outcomes as AdRequestLog records them.
constexpr const char* kOffline = "offline";
constexpr const char* kHideAllAds = "hideAllAds";
constexpr const char* kPaced = "paced";
constexpr const char* kNoMediation = "noMediationManager";
constexpr const char* kNoDirect = "noDirectManager";

AdsRemoteConfigManager* Config() {
    return AdsRemoteConfigManager::Instance.get();
}

}  // namespace

double Norv_AdsManager::Now() {
    const engine::Engine* running = engine::Engine::TryCurrent();
    return running ? running->time().realtime : 0.0;
}

bool Norv_AdsManager::IsInternetAvailable() {
    using engine::NetworkReachability;
    const NetworkReachability reachability = engine::AppServices::internetReachability();
    return reachability == NetworkReachability::ReachableViaCarrierDataNetwork ||
           reachability == NetworkReachability::ReachableViaLocalAreaNetwork;
}

bool Norv_AdsManager::CanShowInter() {
    return Now() - lastInterTime >= timeToShowInter;
}

void Norv_AdsManager::ResetInterTimer() {
    lastInterTime = Now();
}

void Norv_AdsManager::ShowInterstitial() {
    constexpr const char* op = "ShowInterstitial";
    if (!IsInternetAvailable()) {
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
    if (!CanShowInter()) {
        return AdRequestLog::Record(op, kPaced);
    }
    AdRequestLog::Record(op, kNoMediation);
}

bool Norv_AdsManager::IsVideoAvailable() {
    constexpr const char* op = "IsVideoAvailable";
    if (!IsInternetAvailable()) {
        AdRequestLog::Record(op, kOffline);
        return false;
    }
    if (const auto* config = Config(); config && (!config->useRewarded || config->hideAllAds)) {
        AdRequestLog::Record(op, config->hideAllAds ? kHideAllAds : "useRewardedOff");
        return false;
    }
    AdRequestLog::Record(op, kNoMediation);
    return false;
}

void Norv_AdsManager::ShowRewardedVideo(std::function<void()> rewardedFuction) {
    constexpr const char* op = "ShowRewardedVideo";
    (void)rewardedFuction;  // no manager to hand it to: a missing manager never rewards
    if (!IsInternetAvailable()) {
        return AdRequestLog::Record(op, kOffline);
    }
    AdRequestLog::Record(op, kNoMediation);
}

void Norv_AdsManager::ShowBanner() {
    constexpr const char* op = "ShowBanner";
    if (!IsInternetAvailable()) {
        return AdRequestLog::Record(op, kOffline);
    }
    const auto* config = Config();
    if (config && (!config->useBannerAd || config->hideAllAds)) {
        return AdRequestLog::Record(op, config->hideAllAds ? kHideAllAds : "useBannerAdOff");
    }
    // Either network is reached through the mediation manager.
    AdRequestLog::Record(op, kNoMediation);
}

void Norv_AdsManager::HideBanner() {
    AdRequestLog::Record("HideBanner", kNoMediation);
}

void Norv_AdsManager::CheckNetworkConnection() {
    constexpr const char* op = "CheckNetworkConnection";
    if (const auto* config = Config(); config && !config->useNoInternetPopup) {
        return AdRequestLog::Record(op, "useNoInternetPopupOff");
    }
    AdRequestLog::Record(op, kNoMediation);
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
    AdRequestLog::Record(op, kNoDirect);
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
    AdRequestLog::Record(op, kNoDirect);
    return false;
}

void Norv_AdsManager::ShowRewardedInterstitial(std::function<void()> rewardedFuction,
                                               std::function<void()> SkipFunction) {
    engine::Log::Info("---> ShowRewardedInterstitial");
    // Without a manager no ad shows, and then neither action runs.
    (void)rewardedFuction;
    (void)SkipFunction;
    AdRequestLog::Record("ShowRewardedInterstitial", kNoDirect);
}

void Norv_AdsManager::ShowAppOpen() {
    constexpr const char* op = "ShowAppOpen";
    const auto* config = Config();
    if (config && !config->useAppOpen) {
        return AdRequestLog::Record(op, "useAppOpenOff");
    }
    // Without a holder there is no switch to the direct network, so the mediation path is taken.
    const bool useAdmobAppOpen = config && config->useAdmobAppOpen;
    engine::Log::Info(std::string("App Open bool: ") + (useAdmobAppOpen ? "True" : "False"));
    engine::Log::Info(useAdmobAppOpen ? "App Open admob" : "App Open max");
    AdRequestLog::Record(op, kNoMediation);
}

}  // namespace game
