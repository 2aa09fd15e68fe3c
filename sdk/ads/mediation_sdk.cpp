/*
 * Keeps a small state per ad unit and turns the simulator's callbacks into events for subscribers.
 * The interstitial, rewarded and app-open calls record themselves and then share Load and Show,
 * which pick their slots and events by ad kind. A full-screen unit goes from idle to loading to
 * ready, and back to idle once it is shown; loads asked for before InitializeSdk has completed are
 * ignored with a warning. Banners have no such gate and live in a map of their own, from which one
 * is chosen for the screen after a filled load, a show or a hide.
 */
#include "sdk/ads/mediation_sdk.h"

#include "engine/core/dev_overlay.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "sdk/ads/ad_simulator.h"

namespace sdk {
namespace {

constexpr const char* kDebuggerTitle = "Mediation debugger";
constexpr std::size_t kCallsKept = 400;

std::string_view FormatName(AdKind kind) {
    switch (kind) {
        case AdKind::Interstitial:
            return "INTER";
        case AdKind::Rewarded:
            return "REWARDED";
        case AdKind::AppOpen:
            return "APPOPEN";
        case AdKind::Banner:
            return "BANNER";
        case AdKind::RewardedInterstitial:
            // Leaves the switch for the final return, which also covers a value outside the enum.
            break;
    }
    return "REWARDED_INTER";
}

// Only the row survives: TopLeft and TopRight both become Top, and the three bottom positions take
// the default.
AdSimulator::BannerRow RowOf(BannerPosition position) {
    switch (position) {
        case BannerPosition::TopLeft:
        case BannerPosition::TopCenter:
        case BannerPosition::TopRight:
            return AdSimulator::BannerRow::Top;
        case BannerPosition::Centered:
        case BannerPosition::CenterLeft:
        case BannerPosition::CenterRight:
            return AdSimulator::BannerRow::Centre;
        default:
            return AdSimulator::BannerRow::Bottom;
    }
}

}  // namespace

MediationSdk::MediationSdk(engine::Engine& engine) : EngineSystem(engine) {}

// The overlay section's callback holds `this`, so the section must go before the object does.
MediationSdk::~MediationSdk() {
    if (debuggerOpen_) {
        engine::DevOverlay::RemoveSection(kDebuggerTitle);
    }
}

void MediationSdk::Record(const std::string& call) {
    engine::Log::Info("mediation sdk: " + call);
    calls_.push_back(call);
    // Recording a 401st call drops the oldest, so the list stays at 400.
    if (calls_.size() > kCallsKept) {
        calls_.erase(calls_.begin());
    }
}

void MediationSdk::SetSdkKey(const std::string& key) {
    // The key is an account secret: it is kept, never written out.
    sdkKey_ = key;
    Record(std::string("SetSdkKey (") + (key.empty() ? "empty" : "set") + ")");
}

void MediationSdk::InitializeSdk() {
    Record("InitializeSdk");
    // A repeated call is recorded but posts nothing, so `initialized` is raised once.
    if (initialized_ || initializing_) {
        return;
    }
    initializing_ = true;
    auto& sim = engine().System<AdSimulator>();
    sim.Post(sim.settings().initSeconds, [this] {
        initializing_ = false;
        // The flag is set before the event goes out, so a handler can load ads straight away.
        initialized_ = true;
        // The key is looked at now, not when InitializeSdk was called, so one set during the wait
        // still counts.
        initialized.Invoke(SdkConfiguration{!sdkKey_.empty(), "ZZ"});
    });
}

void MediationSdk::ShowMediationDebugger() {
    Record("ShowMediationDebugger");
    if (debuggerOpen_) {
        return;
    }
    debuggerOpen_ = true;
    // The debugger lists what the SDK holds, unit by unit.
    engine::DevOverlay::AddSection(kDebuggerTitle, [this] {
        // Rows are rebuilt from the live maps on each call, so nothing has to refresh the section
        // when a slot changes.
        std::vector<engine::DevOverlay::Row> rows;
        rows.emplace_back("initialised", initialized_ ? "yes" : "no");
        const auto list = [&rows](const char* kind, const std::map<std::string, Slot>& slots) {
            for (const auto& [unit, slot] : slots) {
                rows.emplace_back(std::string(kind) + " " + unit,
                                  slot.ready ? "ready" : (slot.loading ? "loading" : "idle"));
            }
        };
        list("interstitial", interstitials_);
        list("rewarded", rewardeds_);
        list("app open", appOpens_);
        for (const auto& [unit, b] : banners_) {
            rows.emplace_back("banner " + unit, b.visible ? "shown" : "hidden");
        }
        return rows;
    });
}

// Any kind other than interstitial and rewarded ends up at app-open, so banners and rewarded
// interstitials must not be passed here.
FullScreenAdEvents& MediationSdk::EventsOf(AdKind kind) {
    return kind == AdKind::Interstitial ? interstitial
                                        : (kind == AdKind::Rewarded ? rewarded : appOpen);
}

// Must map kinds as EventsOf and IsReady do; otherwise a load would fill one map while readiness
// is read from another.
std::map<std::string, MediationSdk::Slot>& MediationSdk::SlotsOf(AdKind kind) {
    return kind == AdKind::Interstitial ? interstitials_
                                        : (kind == AdKind::Rewarded ? rewardeds_ : appOpens_);
}

bool MediationSdk::IsReady(AdKind kind, const std::string& unit) const {
    const auto& slots = kind == AdKind::Interstitial
                            ? interstitials_
                            : (kind == AdKind::Rewarded ? rewardeds_ : appOpens_);
    // Looks the unit up without inserting it, so asking about an unknown unit adds no row to the
    // debugger.
    const auto it = slots.find(unit);
    return it != slots.end() && it->second.ready;
}

AdInfo MediationSdk::InfoFor(AdKind kind, const std::string& unit, double revenue) const {
    return AdInfo{unit, std::string(FormatName(kind)), kNetworkName, "", revenue};
}

void MediationSdk::Load(AdKind kind, const std::string& unit) {
    // Creates an idle slot for a new unit, even when the load is then ignored.
    Slot& slot = SlotsOf(kind)[unit];
    if (!initialized_) {
        engine::Log::Warning("mediation sdk: load before initialisation is ignored");
        return;
    }
    // A unit holds one ad at a time; a load while one is on its way or waiting raises no event.
    if (slot.loading || slot.ready) {
        return;
    }
    slot.loading = true;
    engine().System<AdSimulator>().Load(
        kind, [this, kind, unit](bool filled, const std::string& error) {
            Slot& s = SlotsOf(kind)[unit];
            // The slot is settled before the events go out, so a loadFailed handler can load again
            // and a loaded handler can show at once.
            s.loading = false;
            s.ready = filled;
            if (filled) {
                EventsOf(kind).loaded.Invoke(unit, InfoFor(kind, unit, 0.0));
            } else {
                EventsOf(kind).loadFailed.Invoke(unit, ErrorInfo{204, error});
            }
        });
}

void MediationSdk::Show(AdKind kind, const std::string& unit) {
    Slot& slot = SlotsOf(kind)[unit];
    auto& sim = engine().System<AdSimulator>();
    if (!slot.ready) {
        // The failure goes through Post with no delay instead of being raised directly here, and
        // the slot stays as it was.
        sim.Post(0.0, [this, kind, unit] {
            EventsOf(kind).displayFailed.Invoke(unit, ErrorInfo{-24, "no ad is ready"},
                                                InfoFor(kind, unit, 0.0));
        });
        return;
    }
    // The ad is spent before the simulator is asked. The next load is therefore accepted while
    // this ad is still open, and an ad that fails to open needs a new load too.
    slot.ready = false;
    AdSimulator::ShowEvents events;
    // Shared by the callbacks below: `paid` fills it in and the others report what it holds when
    // they run. If 0.02 is paid between opening and closing, `displayed` carries 0 and `hidden`
    // carries 0.02.
    auto revenue = std::make_shared<double>(0.0);
    events.opened = [this, kind, unit, revenue] {
        EventsOf(kind).displayed.Invoke(unit, InfoFor(kind, unit, *revenue));
    };
    events.failedToOpen = [this, kind, unit](const std::string& error) {
        EventsOf(kind).displayFailed.Invoke(unit, ErrorInfo{-23, error}, InfoFor(kind, unit, 0.0));
    };
    events.paid = [this, kind, unit, revenue](double value) {
        *revenue = value;
        EventsOf(kind).revenuePaid.Invoke(unit, InfoFor(kind, unit, value));
    };
    // Other kinds leave the reward callback unset.
    if (kind == AdKind::Rewarded) {
        events.reward = [this, unit, revenue] {
            rewarded.rewardReceived.Invoke(unit, Reward{"coins", 1},
                                           InfoFor(AdKind::Rewarded, unit, *revenue));
        };
    }
    events.closed = [this, kind, unit, revenue] {
        EventsOf(kind).hidden.Invoke(unit, InfoFor(kind, unit, *revenue));
    };
    sim.Show(kind, "mediation", unit, std::move(events));
}

bool MediationSdk::IsInterstitialReady(const std::string& unit) const {
    return IsReady(AdKind::Interstitial, unit);
}
void MediationSdk::LoadInterstitial(const std::string& unit) {
    Record("LoadInterstitial " + unit);
    Load(AdKind::Interstitial, unit);
}
void MediationSdk::ShowInterstitial(const std::string& unit) {
    Record("ShowInterstitial " + unit);
    Show(AdKind::Interstitial, unit);
}
bool MediationSdk::IsRewardedAdReady(const std::string& unit) const {
    return IsReady(AdKind::Rewarded, unit);
}
void MediationSdk::LoadRewardedAd(const std::string& unit) {
    Record("LoadRewardedAd " + unit);
    Load(AdKind::Rewarded, unit);
}
void MediationSdk::ShowRewardedAd(const std::string& unit) {
    Record("ShowRewardedAd " + unit);
    Show(AdKind::Rewarded, unit);
}
bool MediationSdk::IsAppOpenAdReady(const std::string& unit) const {
    return IsReady(AdKind::AppOpen, unit);
}
void MediationSdk::LoadAppOpenAd(const std::string& unit) {
    Record("LoadAppOpenAd " + unit);
    Load(AdKind::AppOpen, unit);
}
void MediationSdk::ShowAppOpenAd(const std::string& unit) {
    Record("ShowAppOpenAd " + unit);
    Show(AdKind::AppOpen, unit);
}

void MediationSdk::CreateBanner(const std::string& unit, BannerPosition position) {
    Record("CreateBanner " + unit + " " + std::to_string(static_cast<int>(position)));
    BannerSlot& slot = banners_[unit];
    // Creating an existing unit again starts it over: new position, not loaded, and hidden until
    // the next ShowBanner.
    slot = BannerSlot{position, false, false};
    engine().System<AdSimulator>().Load(
        AdKind::Banner, [this, unit](bool filled, const std::string& error) {
            BannerSlot& b = banners_[unit];
            b.loaded = filled;
            if (!filled) {
                banner.loadFailed.Invoke(unit, ErrorInfo{204, error});
                return;
            }
            // Drawn once, so `loaded` and `revenuePaid` report the same amount.
            const double revenue = engine().System<AdSimulator>().DrawRevenue(AdKind::Banner);
            // ShowBanner may have come before the load finished; this is where such a banner
            // reaches the screen.
            UpdateBannerOnScreen();
            banner.loaded.Invoke(unit, InfoFor(AdKind::Banner, unit, revenue));
            banner.revenuePaid.Invoke(unit, InfoFor(AdKind::Banner, unit, revenue));
        });
}

void MediationSdk::SetBannerBackgroundColor(const std::string& unit, float r, float g, float b,
                                            float a) {
    Record("SetBannerBackgroundColor " + unit + " " + std::to_string(r) + " " + std::to_string(g) +
           " " + std::to_string(b) + " " + std::to_string(a));
}

void MediationSdk::ShowBanner(const std::string& unit) {
    Record("ShowBanner " + unit);
    // An unknown unit is recorded but gets no slot.
    if (auto it = banners_.find(unit); it != banners_.end()) {
        it->second.visible = true;
        UpdateBannerOnScreen();
    }
}

void MediationSdk::HideBanner(const std::string& unit) {
    Record("HideBanner " + unit);
    if (auto it = banners_.find(unit); it != banners_.end()) {
        // The loaded flag stays, so a later ShowBanner needs no new load.
        it->second.visible = false;
        UpdateBannerOnScreen();
    }
}

// Puts up the first loaded and visible banner in unit order. With "a" and "b" both eligible "a" is
// shown, and hiding "a" brings up "b".
void MediationSdk::UpdateBannerOnScreen() {
    auto& sim = engine().System<AdSimulator>();
    for (const auto& [unit, b] : banners_) {
        if (b.loaded && b.visible) {
            sim.SetBanner("mediation", true, RowOf(b.position));
            return;
        }
    }
    // Takes down only a banner shown under this network's name, so another network's banner stays.
    if (sim.banner().network == "mediation") {
        sim.SetBanner("mediation", false, AdSimulator::BannerRow::Bottom);
    }
}

}  // namespace sdk
