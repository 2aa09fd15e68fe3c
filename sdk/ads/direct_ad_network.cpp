/*
 * Puts an ad network's programming interface in front of AdSimulator: requests are recorded,
 * passed to the simulator, and its answers turned into the ad objects' callbacks. A filled
 * full-screen load creates a new ad object that can be presented once, while a banner is one
 * lasting view that loads and toggles its visibility. Callbacks hold ads and views weakly, so
 * dropping the object silences its events, except for a reward. Ads and views reach both systems
 * through the current engine, so one must exist whenever they are used.
 */
#include "sdk/ads/direct_ad_network.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "sdk/ads/ad_simulator.h"

namespace sdk {
namespace {

// Bounds the call history: recording the 401st call drops the oldest.
constexpr std::size_t kCallsKept = 400;
constexpr const char* kNetwork = "direct";

DirectAdNetwork& Network() {
    return engine::Engine::Current().System<DirectAdNetwork>();
}

AdSimulator& Sim() {
    return engine::Engine::Current().System<AdSimulator>();
}

// Converts dollars to whole millionths, so 0.01 becomes 10000. Rounding keeps a product that lands
// just below a whole number from coming out one short.
AdValue ValueOf(double dollars) {
    return AdValue{static_cast<std::int64_t>(std::llround(dollars * 1'000'000.0)),
                   DirectAdNetwork::kCurrency};
}

// The simulator knows rows only, so the top corners become Top, and positions not named here fall
// to Bottom.
AdSimulator::BannerRow RowOf(AdPosition position) {
    switch (position) {
        case AdPosition::Top:
        case AdPosition::TopLeft:
        case AdPosition::TopRight:
            return AdSimulator::BannerRow::Top;
        case AdPosition::Center:
            return AdSimulator::BannerRow::Centre;
        default:
            return AdSimulator::BannerRow::Bottom;
    }
}

// Loads one full-screen ad of type `Ad` and answers `callback` with it or with the error.
template <class Ad>
void LoadFullScreen(AdKind kind, const std::string& unit, const AdRequest& request,
                    typename Ad::LoadCallback callback) {
    // Each keyword brings its own leading space, so "a" and "b" are recorded as " keywords: a b".
    std::string keywords;
    for (const std::string& k : request.Keywords) {
        keywords += " " + k;
    }
    Network().Record("Load " + std::string(AdKindName(kind)) + " " + unit +
                     (keywords.empty() ? "" : " keywords:" + keywords));
    Sim().Load(kind,
               [kind, unit, callback = std::move(callback)](bool filled, const std::string& error) {
                   if (!filled) {
                       // Lives only while the callback runs, so the receiver must copy what it
                       // keeps.
                       const LoadAdError e{3, error};
                       callback(nullptr, &e);
                       return;
                   }
                   // Must be a shared_ptr: Present takes weak_from_this, which would be empty
                   // otherwise, and the ad's own events would be lost. A response id is used up
                   // only by a filled load.
                   callback(std::make_shared<Ad>(kind, unit, Network().NextResponseId()), nullptr);
               });
}

}  // namespace

FullScreenAd::FullScreenAd(AdKind kind, std::string unit, std::string responseId)
    : kind_(kind), unit_(std::move(unit)), responseId_(std::move(responseId)) {}

void FullScreenAd::Destroy() {
    Network().Record("Destroy " + std::string(AdKindName(kind_)) + " " + unit_);
    destroyed_ = true;
}

void FullScreenAd::Present(std::function<void(const NetworkReward&)> onReward) {
    Network().Record("Show " + std::string(AdKindName(kind_)) + " " + unit_);
    // A weak reference keeps a pending event from prolonging the ad's life. Each handler locks it
    // while it runs, so an ad released inside its own callback survives until that callback ends.
    std::weak_ptr<FullScreenAd> weak = weak_from_this();
    if (!CanShowAd()) {
        // The refusal is posted, so the handler does not run inside Present. The reason is
        // captured now, and for an ad both shown and destroyed it is the earlier showing.
        Sim().Post(0.0, [weak, shown = shown_] {
            if (auto ad = weak.lock(); ad && ad->OnAdFullScreenContentFailed) {
                ad->OnAdFullScreenContentFailed(
                    AdError{1, shown ? "the ad has already been shown" : "the ad was destroyed"});
            }
        });
        return;
    }
    // Set before the outcome is known, so an ad that fails to open counts as shown too.
    shown_ = true;
    AdSimulator::ShowEvents events;
    // One simulator event drives two callbacks, with opened always ahead of the impression.
    events.opened = [weak] {
        if (auto ad = weak.lock()) {
            if (ad->OnAdFullScreenContentOpened) {
                ad->OnAdFullScreenContentOpened();
            }
            if (ad->OnAdImpressionRecorded) {
                ad->OnAdImpressionRecorded();
            }
        }
    };
    events.failedToOpen = [weak](const std::string& error) {
        if (auto ad = weak.lock(); ad && ad->OnAdFullScreenContentFailed) {
            ad->OnAdFullScreenContentFailed(AdError{2, error});
        }
    };
    events.paid = [weak](double revenue) {
        if (auto ad = weak.lock(); ad && ad->OnAdPaid) {
            ad->OnAdPaid(ValueOf(revenue));
        }
    };
    events.closed = [weak] {
        if (auto ad = weak.lock(); ad && ad->OnAdFullScreenContentClosed) {
            ad->OnAdFullScreenContentClosed();
        }
    };
    if (onReward) {
        // The reward callback belongs to the show, not to the ad object's lifetime.
        events.reward = [onReward = std::move(onReward)] { onReward(NetworkReward{"coins", 1.0}); };
    }
    Sim().Show(kind_, kNetwork, unit_, std::move(events));
}

void AppOpenAd::Load(const std::string& unit, const AdRequest& request, LoadCallback callback) {
    LoadFullScreen<AppOpenAd>(AdKind::AppOpen, unit, request, std::move(callback));
}

void AppOpenAd::Show() {
    // Passes no reward callback, so events.reward stays empty and the simulator skips it.
    Present({});
}

void RewardedInterstitialAd::Load(const std::string& unit, const AdRequest& request,
                                  LoadCallback callback) {
    LoadFullScreen<RewardedInterstitialAd>(AdKind::RewardedInterstitial, unit, request,
                                           std::move(callback));
}

void RewardedInterstitialAd::Show(std::function<void(const NetworkReward&)> onReward) {
    Present(std::move(onReward));
}

BannerView::BannerView(std::string unit, AdSize size, AdPosition position)
    : unit_(std::move(unit)), size_(size), position_(position) {
    Network().Record("BannerView " + unit_ + " " + std::to_string(size_.width) + "x" +
                     std::to_string(size_.height) + " at " +
                     std::to_string(static_cast<int>(position_)));
}

void BannerView::LoadAd(const AdRequest& /*request*/) {
    Network().Record("LoadAd banner " + unit_);
    std::weak_ptr<BannerView> weak = weak_from_this();
    Sim().Load(AdKind::Banner, [weak](bool filled, const std::string& error) {
        auto view = weak.lock();
        // An answer arriving after Destroy is dropped, even if someone still holds the view.
        if (!view || view->destroyed_) {
            return;
        }
        // A failed reload leaves loaded_ alone, so a banner that loaded earlier can stay on
        // screen.
        if (!filled) {
            if (view->OnBannerAdLoadFailed) {
                view->OnBannerAdLoadFailed(LoadAdError{3, error});
            }
            return;
        }
        // Loading does not make the banner visible: UpdateOnScreen puts it up only if visible_ is
        // set as well.
        view->loaded_ = true;
        view->UpdateOnScreen();
        if (view->OnBannerAdLoaded) {
            view->OnBannerAdLoaded();
        }
        // Revenue is drawn once per filled load, whether or not the banner is visible, and only
        // when someone listens for it.
        if (view->OnAdPaid) {
            view->OnAdPaid(ValueOf(Sim().DrawRevenue(AdKind::Banner)));
        }
    });
}

void BannerView::Show() {
    Network().Record("Show banner " + unit_);
    // Can come before the load has answered; the banner then appears when loaded_ turns true.
    visible_ = true;
    UpdateOnScreen();
}

void BannerView::Hide() {
    Network().Record("Hide banner " + unit_);
    visible_ = false;
    UpdateOnScreen();
}

void BannerView::Destroy() {
    Network().Record("Destroy banner " + unit_);
    // Nothing here clears this flag, so a later Show records the call but cannot bring the banner
    // back.
    destroyed_ = true;
    visible_ = false;
    UpdateOnScreen();
}

void BannerView::UpdateOnScreen() const {
    AdSimulator& sim = Sim();
    const bool showing = loaded_ && visible_ && !destroyed_;
    // The simulator has a single banner slot for all networks. A hidden banner writes to it only
    // while this network holds it, so hiding one here leaves another network's banner in place.
    if (showing || sim.banner().network == kNetwork) {
        sim.SetBanner(kNetwork, showing, RowOf(position_));
    }
}

DirectAdNetwork::DirectAdNetwork(engine::Engine& engine) : EngineSystem(engine) {}

void DirectAdNetwork::Record(const std::string& call) {
    engine::Log::Info("direct ad network: " + call);
    calls_.push_back(call);
    if (calls_.size() > kCallsKept) {
        calls_.erase(calls_.begin());
    }
}

// Counts up before use, so each id differs from the last: a counter at 4 gives "standin-5".
std::string DirectAdNetwork::NextResponseId() {
    return "standin-" + std::to_string(++responses_);
}

void DirectAdNetwork::Initialize(std::function<void(const InitializationStatus&)> onInitialized) {
    Record("Initialize");
    auto& sim = engine().System<AdSimulator>();
    sim.Post(sim.settings().initSeconds, [this, onInitialized = std::move(onInitialized)] {
        // Set before the callback, so code running there already finds the network initialised.
        initialized_ = true;
        if (onInitialized) {
            onInitialized(InitializationStatus{true});
        }
    });
}

void DirectAdNetwork::OnApplicationPause(bool paused) {
    Record(paused ? "application state: background" : "application state: foreground");
    appStateChanged.Invoke(paused ? AppState::Background : AppState::Foreground);
}

}  // namespace sdk
