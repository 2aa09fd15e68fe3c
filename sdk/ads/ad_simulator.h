#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/core/recent.h"
#include "sdk/ads/ad_settings.h"

namespace sdk {

// The world behind the ad stand-ins: whether a load fills and how long it takes, whether a
// shown ad opens, how long it runs, when its reward comes and what it earns, all drawn from
// content/ads.json through the run's one random generator, so a seed reproduces a run. Both
// networks load and show through it, so a scripted outcome applies whichever network serves the
// format. Every answer is delivered on the main thread, in the frame phase after the per-frame
// callbacks, never inside the call that asked.
//
// Full-screen ads stay on screen until closed: a scripted outcome closes them as that player
// would; otherwise the player's close button (CloseTop) does, once the ad may be closed.
class AdSimulator : public engine::EngineSystem {
  public:
    enum class Outcome { Watch, CloseEarly, NoFill, LoadFail, DisplayFail, RewardAfterClose };
    static std::optional<Outcome> OutcomeFromName(std::string_view name);
    // How long after the close a late reward is reported.
    static constexpr double kLateRewardSeconds = 0.5;

    using Call = std::function<void()>;
    using LoadDone = std::function<void(bool filled, const std::string& error)>;

    struct ShowEvents {
        Call opened;
        std::function<void(const std::string& error)> failedToOpen;
        Call reward;
        Call closed;
        std::function<void(double revenue)> paid;
    };

    // What the player sees of the topmost full-screen ad.
    struct Screen {
        AdKind kind = AdKind::Interstitial;
        std::string network;
        double elapsed = 0.0;
        double duration = 0.0;
        double rewardAt = 0.0;
        bool closable = false;
        bool rewardEarned = false;
    };
    enum class BannerRow { Top, Centre, Bottom };
    struct Banner {
        bool visible = false;
        BannerRow row = BannerRow::Bottom;
        std::string network;
    };
    struct ShownAd {
        AdKind kind = AdKind::Interstitial;
        std::string network;
        std::string unit;
        std::string outcome;  // "showing" until it ends
        double realtime = 0.0;
    };

    explicit AdSimulator(engine::Engine& engine);

    void Configure(AdSimSettings settings);
    const AdSimSettings& settings() const { return settings_; }
    AdSimSettings& settings() { return settings_; }

    // What the next load or show of `kind` does. NoFill lasts until another outcome or a fill
    // switch replaces it; LoadFail applies to the next load; the others to the next show, and
    // the loads before it fill. SetFill on makes every load fill and every unscripted show open;
    // off makes every load fail; either lasts until changed.
    void Script(AdKind kind, Outcome outcome);
    void SetFill(AdKind kind, bool on);
    void SetLateRewardDelay(double seconds) { lateRewardSeconds_ = seconds; }
    // Whether unscripted ads are watched to the end and closed by the simulated player, or
    // wait for the close button (a person playing).
    void SetAutoWatch(bool on) { autoWatch_ = on; }

    // Runs `call` on the main thread `delay` seconds of real time from now.
    void Post(double delay, Call call);

    void Load(AdKind kind, LoadDone done);
    void Show(AdKind kind, std::string network, std::string unit, ShowEvents events);
    // The close button; false while the ad may not be closed yet.
    bool CloseTop();

    void SetBanner(const std::string& network, bool visible, BannerRow row);
    const Banner& banner() const { return banner_; }
    double DrawRevenue(AdKind kind);

    std::optional<Screen> topScreen() const;
    int onScreen() const { return static_cast<int>(screens_.size()); }
    // The most full-screen ads that were ever on screen together.
    int maxOnScreen() const { return maxOnScreen_; }
    // The latest ads shown, with how each went.
    const engine::Recent<ShownAd>& shown() const { return shown_; }
    static constexpr std::size_t kShownKept = 150;

    void AfterUpdate() override;

  private:
    enum class ShowScript { Player, Watch, CloseEarly, RewardAfterClose };
    struct Session {
        AdKind kind;
        std::string network;
        ShowEvents events;
        ShowScript script;
        double openedAt;
        std::size_t shownNumber;  // its entry in shown_, counted over the whole run
        bool rewardGiven = false;
    };
    struct Posted {
        double due;
        std::uint64_t order;
        Call call;
    };

    double Now() const;
    double ChooseRewardAt(const Session& s) const;
    double ChooseCloseAt(const Session& s) const;
    void Close(std::size_t index);
    void Advance(double now);

    AdSimSettings settings_;
    std::array<std::optional<Outcome>, kAdKindCount> scripts_{};
    // Switched on or off by script; unset leaves it to the format's fill rate.
    std::array<std::optional<bool>, kAdKindCount> fill_{};
    std::vector<Posted> posted_;
    std::vector<Posted> due_;  // reused every frame
    std::uint64_t nextOrder_ = 0;
    std::vector<Session> screens_;
    engine::Recent<ShownAd> shown_{kShownKept};
    Banner banner_;
    int maxOnScreen_ = 0;
    double lateRewardSeconds_ = kLateRewardSeconds;
    bool autoWatch_ = false;
};

}  // namespace sdk
