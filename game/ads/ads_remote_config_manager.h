#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace sdk {
struct FetchResponse;
}

namespace game {

// Interstitial placements.
enum class PlaceholderName : std::int32_t {
    MainMenu = 0,
    LevelComplete = 1,
    LevelFailed = 2,
    GamePaused = 3,
};

// Sent, empty, with every fetch request.
struct userAttribute {};
struct appAttribute {};

// The switches that decide which ads show, through which network, how often, and whether the
// update notice may appear. Carries its construction values until a fetch completes; each
// completion then applies every key, a missing key switching its feature off. One live holder
// per run; it survives scene loads.
class AdsRemoteConfigManager : public engine::Component {
  public:
    static inline engine::Ref<AdsRemoteConfigManager> Instance;

    bool isAdmobPriority = true;
    bool useAppOpen = true;
    bool useMainMenu = true;
    bool useLevelComplete = true;
    bool useLevelFailed = true;
    bool useGamePaused = true;
    bool useBannerAd = true;
    bool useRewardedInter = true;
    bool hideAllAds = false;
    bool useNoInternetPopup = true;
    bool isInitialize = false;
    float currentVersion = 0.0f;
    std::int32_t showAdsAfter = 1;
    std::int32_t timeToShowAD = 45;

  private:
    std::int32_t VersionForUpdate = 0;
    bool ShowUpdateNotification = false;

  public:
    bool useAdmobAppOpen = true;
    bool useAdmobBanner = true;
    bool useInterstitial = true;
    bool useRewarded = true;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void InitilizeAndFetch();
    static void FetchConfiguration();
    void ApplyConfig(const sdk::FetchResponse& response);
    bool CanShowInterstitialAd(PlaceholderName placementID) const;
    int GetVersionForUpdate() const { return VersionForUpdate; }
    bool CanShowUpdateNotification() const { return ShowUpdateNotification; }

  private:
    std::vector<int> subscriptions_;
};

}  // namespace game
