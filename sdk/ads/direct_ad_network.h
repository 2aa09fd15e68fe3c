#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/engine_system.h"
#include "sdk/ads/ad_settings.h"
#include "sdk/ads/sdk_event.h"

namespace sdk {

enum class AppState { Background, Foreground };

// The direct network's ad positions, in its order.
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

struct AdSize {
    int width = 320;
    int height = 50;
    static AdSize Banner() { return {}; }
};

struct AdRequest {
    std::set<std::string> Keywords;
};

// What an impression earned, in millionths of the currency unit.
struct AdValue {
    std::int64_t Value = 0;
    std::string CurrencyCode;
};

struct AdError {
    int code = 0;
    std::string message;
    std::string ToString() const { return "code " + std::to_string(code) + ": " + message; }
};
using LoadAdError = AdError;

struct ResponseInfo {
    std::string responseId;
    std::string ToString() const { return "{response " + responseId + "}"; }
};

struct InitializationStatus {
    bool ready = true;
};

struct NetworkReward {
    std::string Type;
    double Amount = 0.0;
};

// The events of the network's full-screen ads.
struct FullScreenContentEvents {
    std::function<void()> OnAdImpressionRecorded;
    std::function<void()> OnAdClicked;
    std::function<void()> OnAdFullScreenContentOpened;
    std::function<void()> OnAdFullScreenContentClosed;
    std::function<void(const AdError&)> OnAdFullScreenContentFailed;
    std::function<void(const AdValue&)> OnAdPaid;
};

// A loaded full-screen ad of the direct network. It shows once; showing it again, or after
// Destroy, fails to open.
class FullScreenAd : public FullScreenContentEvents,
                     public std::enable_shared_from_this<FullScreenAd> {
  public:
    FullScreenAd(AdKind kind, std::string unit, std::string responseId);
    virtual ~FullScreenAd() = default;

    bool CanShowAd() const { return !destroyed_ && !shown_; }
    void Destroy();
    bool destroyed() const { return destroyed_; }
    ResponseInfo GetResponseInfo() const { return {responseId_}; }
    const std::string& unit() const { return unit_; }

  protected:
    void Present(std::function<void(const NetworkReward&)> onReward);

  private:
    AdKind kind_;
    std::string unit_;
    std::string responseId_;
    bool shown_ = false;
    bool destroyed_ = false;
};

class AppOpenAd : public FullScreenAd {
  public:
    using LoadCallback = std::function<void(std::shared_ptr<AppOpenAd>, const LoadAdError*)>;
    using FullScreenAd::FullScreenAd;
    static void Load(const std::string& unit, const AdRequest& request, LoadCallback callback);
    void Show();
};

class RewardedInterstitialAd : public FullScreenAd {
  public:
    using LoadCallback =
        std::function<void(std::shared_ptr<RewardedInterstitialAd>, const LoadAdError*)>;
    using FullScreenAd::FullScreenAd;
    static void Load(const std::string& unit, const AdRequest& request, LoadCallback callback);
    void Show(std::function<void(const NetworkReward&)> onReward);
};

class BannerView : public std::enable_shared_from_this<BannerView> {
  public:
    BannerView(std::string unit, AdSize size, AdPosition position);

    std::function<void()> OnBannerAdLoaded;
    std::function<void(const LoadAdError&)> OnBannerAdLoadFailed;
    std::function<void()> OnAdFullScreenContentOpened;
    std::function<void()> OnAdFullScreenContentClosed;
    std::function<void(const AdValue&)> OnAdPaid;

    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();
    void Destroy();
    AdPosition position() const { return position_; }

  private:
    void UpdateOnScreen() const;

    std::string unit_;
    AdSize size_;
    AdPosition position_;
    bool loaded_ = false;
    bool visible_ = true;  // a new banner view shows as soon as it has loaded
    bool destroyed_ = false;
};

// Stand-in for the direct ad network's SDK: initialisation, the application-state
// notification (fed by the engine's pause and resume), banner views, app-open ads and rewarded
// interstitials, with ad values in millionths. Loads and shows go through the AdSimulator.
class DirectAdNetwork : public engine::EngineSystem {
  public:
    static constexpr const char* kCurrency = "USD";

    explicit DirectAdNetwork(engine::Engine& engine);

    void Initialize(std::function<void(const InitializationStatus&)> onInitialized);
    bool initialized() const { return initialized_; }

    // Background when the application is paused, foreground when it resumes.
    SdkEvent<AppState> appStateChanged;
    void OnApplicationPause(bool paused) override;

    void Record(const std::string& call);
    const std::vector<std::string>& calls() const { return calls_; }
    std::string NextResponseId();

  private:
    bool initialized_ = false;
    std::vector<std::string> calls_;
    int responses_ = 0;
};

}  // namespace sdk
