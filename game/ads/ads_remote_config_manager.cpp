/*
 * Copies remote configuration values into plain fields that the ad code reads, and answers whether
 * an interstitial may show at a given placement. Start subscribes to fetch completions and then
 * requests a fetch; each completion runs ApplyConfig, which overwrites the switches and sets
 * isInitialize. Other code reaches the live holder through Instance and can use isInitialize to
 * tell fetched values from the initial ones.
 */
#include "game/ads/ads_remote_config_manager.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/ads/norv_ads_manager.h"
#include "sdk/remote_config/remote_config_service.h"

namespace game {
namespace {

sdk::RemoteConfigService& Service() {
    return engine::Engine::Current().System<sdk::RemoteConfigService>();
}

}  // namespace

void AdsRemoteConfigManager::Awake() {
    // The first holder to wake keeps Instance. A later one returns here, before it can replace
    // that reference or make its own object persist.
    if (Instance) {
        engine::Log::Info(
            "AdsRemoteConfigManager: a holder is already live; this one removes itself");
        engine().Destroy(&object());
        return;
    }
    Instance = refAs<AdsRemoteConfigManager>();
    engine().DontDestroyOnLoad(&object());
}

void AdsRemoteConfigManager::Start() {
    InitilizeAndFetch();
}

void AdsRemoteConfigManager::OnDestroy() {
    // Every subscription goes: a destroyed holder must not keep applying fetches.
    if (engine::Engine::TryCurrent()) {
        for (int id : subscriptions_) {
            Service().UnsubscribeFetchCompleted(id);
        }
    }
    subscriptions_.clear();
}

void AdsRemoteConfigManager::InitilizeAndFetch() {
    // The callback checks a Ref, so a completion arriving after this holder is gone does nothing.
    // Subscribing comes before the fetch so that even an immediate completion is received.
    // MaxManager can call this method again while isInitialize is false, hence a list of ids.
    engine::Ref<AdsRemoteConfigManager> self = refAs<AdsRemoteConfigManager>();
    subscriptions_.push_back(Service().SubscribeFetchCompleted([self](const sdk::FetchResponse& r) {
        if (AdsRemoteConfigManager* holder = self.get()) {
            holder->ApplyConfig(r);
        }
    }));
    FetchConfiguration();
}

void AdsRemoteConfigManager::FetchConfiguration() {
    // userAttribute and appAttribute have no fields: each travels as an empty attribute set.
    Service().FetchConfigs({}, {});
}

void AdsRemoteConfigManager::ApplyConfig(const sdk::FetchResponse& /*response*/) {
    const sdk::RemoteConfigService& config = Service();
    isInitialize = true;
    useAppOpen = config.GetBool("UseAppOpen", false);
    useMainMenu = config.GetBool("UseMainMenu", false);
    useLevelComplete = config.GetBool("UseLevelComplete", false);
    useLevelFailed = config.GetBool("UseLevelFailed", false);
    useGamePaused = config.GetBool("UseGamePaused", false);
    useBannerAd = config.GetBool("UseBannerAd", false);
    useRewardedInter = config.GetBool("UseRewardedInter", false);
    hideAllAds = config.GetBool("hideAllAds", false);
    isAdmobPriority = config.GetBool("AdmobPriority", false);
    ShowUpdateNotification = config.GetBool("CanShowUpdateNotification", false);
    useNoInternetPopup = config.GetBool("UseNoInternetPopup", false);
    useAdmobAppOpen = config.GetBool("useAdmobAppOpen", false);
    useAdmobBanner = config.GetBool("useAdmobBanner", false);
    useInterstitial = config.GetBool("useInterstitial", false);
    useRewarded = config.GetBool("useRewarded", false);
    currentVersion = config.GetFloat("Version", 0.0f);
    showAdsAfter = config.GetInt("ShowAdsAfter", 0);
    VersionForUpdate = config.GetInt("VersionForUpdate", 0);
    timeToShowAD = config.GetInt("timeToShowAD", 0);
    // The interval is also held in a static of Norv_AdsManager, which has to be refreshed with
    // each applied fetch.
    Norv_AdsManager::timeToShowInter = timeToShowAD;
}

bool AdsRemoteConfigManager::CanShowInterstitialAd(PlaceholderName placementID) const {
    // This switch outranks the placement ones: with hideAllAds and useMainMenu both true, MainMenu
    // still gets false.
    if (hideAllAds) {
        return false;
    }
    switch (placementID) {
        case PlaceholderName::MainMenu:
            return useMainMenu;
        case PlaceholderName::LevelComplete:
            return useLevelComplete;
        case PlaceholderName::LevelFailed:
            return useLevelFailed;
        case PlaceholderName::GamePaused:
            return useGamePaused;
    }
    // Reached only by a value outside the four placements, which no switch governs.
    return true;
}

}  // namespace game
