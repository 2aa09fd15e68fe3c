/*
 * Offers full-screen and banner ads by unit identifier and delivers results through events rather
 * than return values. A caller subscribes, sets the key, initialises and waits for `initialized`;
 * after that it loads a full-screen unit, checks that it is ready and shows it. The three
 * full-screen kinds share one slot type and one event struct but have separate maps, so the same
 * identifier under two kinds does not clash. A banner is loaded by its creation and then shown or
 * hidden.
 */
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine_system.h"
#include "sdk/ads/ad_settings.h"
#include "sdk/ads/sdk_event.h"

namespace sdk {

// The mediation SDK's banner positions, in its order.
enum class BannerPosition {
    // CreateBanner records the position as a number, TopLeft as 0 up to BottomRight as 8, so
    // reordering these changes the recorded calls.
    TopLeft,
    TopCenter,
    TopRight,
    Centered,
    CenterLeft,
    CenterRight,
    BottomLeft,
    BottomCenter,
    BottomRight
};

struct SdkConfiguration {
    // Tells whether a key was set; `initialized` is raised either way, so handlers have to look at
    // it.
    bool isSuccessfullyInitialized = true;
    std::string countryCode;
};

// What the mediation SDK tells about the ad behind every event.
struct AdInfo {
    std::string adUnitIdentifier;
    std::string adFormat;
    std::string networkName;
    // Left empty by InfoFor.
    std::string placement;
    // Zero on the loaded and failure events of full-screen ads, while a banner's `loaded` already
    // carries its amount.
    double revenue = 0.0;  // US dollars
};

struct ErrorInfo {
    int code = 0;
    std::string message;
};

struct Reward {
    std::string label;
    int amount = 0;
};

using UnitEvent = SdkEvent<const std::string&, const AdInfo&>;
using UnitErrorEvent = SdkEvent<const std::string&, const ErrorInfo&>;

// One set serves all units of a kind, so a handler must check the unit it is given.
struct FullScreenAdEvents {
    UnitEvent loaded;
    UnitErrorEvent loadFailed;
    UnitEvent displayed;
    SdkEvent<const std::string&, const ErrorInfo&, const AdInfo&> displayFailed;
    UnitEvent clicked;
    UnitEvent revenuePaid;
    UnitEvent hidden;
    // Rewarded ads only.
    SdkEvent<const std::string&, const Reward&, const AdInfo&> rewardReceived;
};

struct BannerEvents {
    UnitEvent loaded;
    UnitErrorEvent loadFailed;
    UnitEvent clicked;
    UnitEvent revenuePaid;
    UnitEvent expanded;
    UnitEvent collapsed;
};

// Stand-in for the ad-mediation SDK: initialisation with its configuration, the mediation
// debugger, interstitials, rewarded ads, banners and app-open ads by ad-unit identifier, each
// with its events. Loads and shows go through the AdSimulator. Every call is logged and listed.
class MediationSdk : public engine::EngineSystem {
  public:
    static constexpr const char* kNetworkName = "Stand-in Exchange";

    explicit MediationSdk(engine::Engine& engine);
    ~MediationSdk() override;

    void SetSdkKey(const std::string& key);
    void InitializeSdk();
    bool IsInitialized() const { return initialized_; }
    // Handlers subscribed after it was raised are not called; check IsInitialized first.
    SdkEvent<const SdkConfiguration&> initialized;
    void ShowMediationDebugger();
    bool debuggerOpen() const { return debuggerOpen_; }

    bool IsInterstitialReady(const std::string& unit) const;
    void LoadInterstitial(const std::string& unit);
    // Without a ready ad this ends in `displayFailed`; the other two full-screen kinds do the
    // same.
    void ShowInterstitial(const std::string& unit);
    FullScreenAdEvents interstitial;

    bool IsRewardedAdReady(const std::string& unit) const;
    void LoadRewardedAd(const std::string& unit);
    void ShowRewardedAd(const std::string& unit);
    FullScreenAdEvents rewarded;

    // Starts the load at once but leaves the banner hidden until ShowBanner.
    void CreateBanner(const std::string& unit, BannerPosition position);
    void SetBannerBackgroundColor(const std::string& unit, float r, float g, float b, float a);
    void ShowBanner(const std::string& unit);
    void HideBanner(const std::string& unit);
    BannerEvents banner;

    bool IsAppOpenAdReady(const std::string& unit) const;
    void LoadAppOpenAd(const std::string& unit);
    void ShowAppOpenAd(const std::string& unit);
    FullScreenAdEvents appOpen;

    // Every call made, oldest first ("LoadInterstitial unit").
    const std::vector<std::string>& calls() const { return calls_; }

  private:
    // At most one flag is set, and both clear means idle: Load starts only from idle, and its
    // callback clears `loading` before it sets `ready`.
    struct Slot {
        bool loading = false;
        bool ready = false;
    };
    // The flags are independent, and a banner needs both to be put on screen.
    struct BannerSlot {
        BannerPosition position = BannerPosition::BottomCenter;
        bool loaded = false;
        bool visible = false;
    };
    void Record(const std::string& call);
    FullScreenAdEvents& EventsOf(AdKind kind);
    std::map<std::string, Slot>& SlotsOf(AdKind kind);
    bool IsReady(AdKind kind, const std::string& unit) const;
    void Load(AdKind kind, const std::string& unit);
    void Show(AdKind kind, const std::string& unit);
    AdInfo InfoFor(AdKind kind, const std::string& unit, double revenue) const;
    void UpdateBannerOnScreen();

    std::string sdkKey_;
    bool initialized_ = false;
    bool initializing_ = false;
    bool debuggerOpen_ = false;
    // Units are added on their first load or show and are not removed.
    std::map<std::string, Slot> interstitials_;
    std::map<std::string, Slot> rewardeds_;
    std::map<std::string, Slot> appOpens_;
    std::map<std::string, BannerSlot> banners_;
    // Trimmed from the front, so a long run keeps only the latest calls.
    std::vector<std::string> calls_;
};

}  // namespace sdk
