/*
 * Plays the part of an ad network on the real-time clock: loads succeed or fail by configured
 * chances, shown ads open, pay, reward and close, and a script or a fill switch can fix the
 * result. Load and Show decide most of it when asked, but queue their answers through Post.
 * AfterUpdate runs the queued calls that are due, then lets Advance reward and close the open
 * screens. The closed callback and an on-time reward run directly from Close and Advance, so one
 * that calls Show changes screens_ in the middle of that work.
 */
#include "sdk/ads/ad_simulator.h"

#include <algorithm>
#include <random>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/platform/app_services.h"

namespace sdk {
namespace {

constexpr std::pair<AdSimulator::Outcome, std::string_view> kOutcomeNames[] = {
    {AdSimulator::Outcome::Watch, "watch"},
    {AdSimulator::Outcome::CloseEarly, "closeEarly"},
    {AdSimulator::Outcome::NoFill, "noFill"},
    {AdSimulator::Outcome::LoadFail, "loadFail"},
    {AdSimulator::Outcome::DisplayFail, "displayFail"},
    {AdSimulator::Outcome::RewardAfterClose, "rewardAfterClose"},
};

bool Online() {
    return engine::AppServices::internetReachability() != engine::NetworkReachability::NotReachable;
}

double Uniform(double lo, double hi) {
    if (hi <= lo) {
        return lo;
    }
    std::uniform_real_distribution<double> d(lo, hi);
    return d(engine::Random::Generator());
}

bool Chance(double p) {
    if (p <= 0.0) {
        return false;
    }
    if (p >= 1.0) {
        return true;
    }
    return Uniform(0.0, 1.0) < p;
}

std::size_t At(AdKind kind) {
    return static_cast<std::size_t>(kind);
}

}  // namespace

std::optional<AdSimulator::Outcome> AdSimulator::OutcomeFromName(std::string_view name) {
    for (const auto& [value, text] : kOutcomeNames) {
        if (text == name) {
            return value;
        }
    }
    return std::nullopt;
}

AdSimulator::AdSimulator(engine::Engine& engine)
    : EngineSystem(engine), settings_(DefaultAdSimSettings()) {}

void AdSimulator::Configure(AdSimSettings settings) {
    settings_ = std::move(settings);
}

double AdSimulator::Now() const {
    return engine().time().realtime;
}

// No-fill is kept as a fill switch, not as a script, so it lasts until Script or SetFill changes
// it. The other outcomes serve once: Load uses up LoadFail, and Show the rest.
void AdSimulator::Script(AdKind kind, Outcome outcome) {
    if (outcome == Outcome::NoFill) {
        fill_[At(kind)] = false;
        scripts_[At(kind)].reset();
        return;
    }
    // A new script lifts a switched-off fill, which Load checks first and would fail on; a fill
    // switched on stays.
    if (fill_[At(kind)] == false) {
        fill_[At(kind)].reset();
    }
    scripts_[At(kind)] = outcome;
}

void AdSimulator::SetFill(AdKind kind, bool on) {
    fill_[At(kind)] = on;
}

// The call waits for AfterUpdate, even with no delay, and a negative delay counts as zero.
// nextOrder_ records the posting order for calls that fall due together.
void AdSimulator::Post(double delay, Call call) {
    posted_.push_back({Now() + std::max(delay, 0.0), nextOrder_++, std::move(call)});
}

void AdSimulator::Load(AdKind kind, LoadDone done) {
    const AdKindSettings& s = settings_.of(kind);
    const double latency = Uniform(s.loadSecondsMin, s.loadSecondsMax);
    std::string error;
    // The order of these tests matters: a load that is offline or has its fill switched off does
    // not use up a LoadFail script, which then waits for a later load.
    if (!Online()) {
        error = "no network connection";
    } else if (fill_[At(kind)] == false) {
        error = "no fill";
    } else if (scripts_[At(kind)] == Outcome::LoadFail) {
        scripts_[At(kind)].reset();
        error = "network error";
    } else if (!fill_[At(kind)] && !scripts_[At(kind)] && !Chance(s.fill)) {
        // A scripted show, or fill switched on, stands for an ad that is there.
        error = "no fill";
    }
    Post(latency, [done = std::move(done), error] {
        // A request answered after the network went away is lost like any other.
        if (error.empty() && !Online()) {
            return done(false, "no network connection");
        }
        done(error.empty(), error);
    });
}

void AdSimulator::Show(AdKind kind, std::string network, std::string unit, ShowEvents events) {
    const AdKindSettings& s = settings_.of(kind);
    std::optional<Outcome> script = scripts_[At(kind)];
    if (script && *script != Outcome::LoadFail) {
        scripts_[At(kind)].reset();
    }
    shown_.push_back({kind, network, unit, "showing", Now()});
    const std::size_t number = shown_.total() - 1;
    const bool reliable = fill_[At(kind)] == true;
    // Chance decides only when there is neither a script nor a fill switched on. A failed ad gets
    // no screen, so it is never paid, rewarded or closed.
    if (script == Outcome::DisplayFail || (!script && !reliable && Chance(s.displayFailure))) {
        shown_.Find(number)->outcome = "displayFailed";
        engine::Log::Info("ad stand-in: " + std::string(AdKindName(kind)) + " failed to open");
        Post(0.0, [events = std::move(events)] {
            if (events.failedToOpen) {
                events.failedToOpen("the ad could not be displayed");
            }
        });
        return;
    }
    ShowScript how = autoWatch_ ? ShowScript::Watch : ShowScript::Player;
    if (script == Outcome::Watch) {
        how = ShowScript::Watch;
    } else if (script == Outcome::CloseEarly) {
        how = ShowScript::CloseEarly;
    } else if (script == Outcome::RewardAfterClose) {
        how = ShowScript::RewardAfterClose;
    }
    const double revenue = DrawRevenue(kind);
    // Copied before events moves into the session, because the queued call and the session each
    // need callbacks of their own.
    Call opened = events.opened;
    std::function<void(double)> paid = events.paid;
    screens_.push_back({kind, std::move(network), std::move(events), how, Now(), number});
    maxOnScreen_ = std::max(maxOnScreen_, static_cast<int>(screens_.size()));
    // The impression is paid on opening, right after opened, so leaving the ad early does not
    // change its revenue.
    Post(0.0, [opened = std::move(opened), paid = std::move(paid), revenue] {
        if (opened) {
            opened();
        }
        if (paid) {
            paid(revenue);
        }
    });
}

double AdSimulator::DrawRevenue(AdKind kind) {
    const AdKindSettings& s = settings_.of(kind);
    return Uniform(s.revenueMin, s.revenueMax);
}

// -1 means that Advance gives no reward; for RewardAfterClose, Close queues it instead. The reward
// and close times are worked out again at each Advance, so Configure also affects ads already on
// screen.
double AdSimulator::ChooseRewardAt(const Session& s) const {
    if (!IsRewarding(s.kind) || s.script == ShowScript::CloseEarly ||
        s.script == ShowScript::RewardAfterClose) {
        return -1.0;
    }
    return settings_.of(s.kind).rewardAtSeconds;
}

// -1 leaves the ad open until CloseTop. Closing a rewarding ad early takes the earlier of the
// close button and half the reward time: min(3, 12 * 0.5) = 3 seconds with the rewarded defaults,
// but 6 if the button came at 8.
double AdSimulator::ChooseCloseAt(const Session& s) const {
    const AdKindSettings& k = settings_.of(s.kind);
    switch (s.script) {
        case ShowScript::Player:
            return -1.0;
        case ShowScript::CloseEarly:
            // Left as soon as the close button shows, which for a rewarding ad is before the
            // reward.
            return IsRewarding(s.kind) ? std::min(k.closableAfterSeconds, k.rewardAtSeconds * 0.5)
                                       : k.closableAfterSeconds;
        case ShowScript::Watch:
        case ShowScript::RewardAfterClose:
            return k.durationSeconds;
    }
    return -1.0;
}

// Closes the most recently opened ad, but not before its close button is due. With the rewarded
// defaults an unscripted ad can be closed at 5 seconds, and its reward at 12 is then forfeited.
bool AdSimulator::CloseTop() {
    if (screens_.empty()) {
        return false;
    }
    const Session& top = screens_.back();
    if (Now() - top.openedAt < settings_.of(top.kind).closableAfterSeconds) {
        return false;
    }
    Close(screens_.size() - 1);
    return true;
}

void AdSimulator::Close(std::size_t index) {
    // Taken out of screens_ before the closed callback runs, so a callback that shows or closes
    // another ad no longer meets this one.
    Session session = std::move(screens_[index]);
    screens_.erase(screens_.begin() + static_cast<std::ptrdiff_t>(index));
    // A session outlives its entry only after hundreds of later ads; its outcome then goes
    // unrecorded.
    ShownAd* entry = shown_.Find(session.shownNumber);
    std::string unrecorded;
    std::string& outcome = entry ? entry->outcome : unrecorded;
    if (session.script == ShowScript::RewardAfterClose) {
        outcome = "rewardAfterClose";
        // Queued, so the reward comes after closed even when the delay is zero.
        Post(lateRewardSeconds_, [reward = session.events.reward] {
            if (reward) {
                reward();
            }
        });
    } else if (IsRewarding(session.kind)) {
        outcome = session.rewardGiven ? "watched" : "closedEarly";
    } else {
        outcome = "watched";
    }
    // Logged before the closed callback, since outcome may refer into shown_, which a new ad
    // started there would change.
    engine::Log::Info("ad stand-in: " + std::string(AdKindName(session.kind)) + " closed (" +
                      outcome + ")");
    if (session.events.closed) {
        session.events.closed();
    }
}

void AdSimulator::Advance(double now) {
    for (std::size_t i = 0; i < screens_.size();) {
        Session& s = screens_[i];
        const double elapsed = now - s.openedAt;
        const double rewardAt = ChooseRewardAt(s);
        if (!s.rewardGiven && rewardAt >= 0.0 && elapsed >= rewardAt) {
            // Set before the callback, so the reward is given once. A late frame can pass both
            // times: at 16 seconds, an ad with its reward at 12 and its end at 15 is rewarded
            // first and then closes as watched.
            s.rewardGiven = true;
            engine::Log::Info("ad stand-in: " + std::string(AdKindName(s.kind)) +
                              " reward reported");
            if (s.events.reward) {
                s.events.reward();
            }
        }
        // Indexed afresh because the reward callback may call Show, whose push_back can move the
        // sessions in memory and leave s dangling.
        const double closeAt = ChooseCloseAt(screens_[i]);
        if (closeAt >= 0.0 && elapsed >= closeAt) {
            // Close erases this slot and the next session slides into it, so i stays.
            Close(i);
            continue;
        }
        ++i;
    }
}

std::optional<AdSimulator::Screen> AdSimulator::topScreen() const {
    if (screens_.empty()) {
        return std::nullopt;
    }
    const Session& s = screens_.back();
    const AdKindSettings& k = settings_.of(s.kind);
    Screen view;
    view.kind = s.kind;
    view.network = s.network;
    view.elapsed = Now() - s.openedAt;
    view.duration = k.durationSeconds;
    view.rewardAt = IsRewarding(s.kind) ? k.rewardAtSeconds : 0.0;
    view.closable = view.elapsed >= k.closableAfterSeconds;
    view.rewardEarned = s.rewardGiven;
    return view;
}

void AdSimulator::SetBanner(const std::string& network, bool visible, BannerRow row) {
    banner_ = {visible, row, network};
}

void AdSimulator::AfterUpdate() {
    const double now = Now();
    // Calls posted while these run wait for a later frame, so nothing answers within its ask.
    due_.clear();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < posted_.size(); ++i) {
        if (posted_[i].due <= now) {
            due_.push_back(std::move(posted_[i]));
        } else {
            // Skips moving an element onto itself, which could leave its callback empty.
            if (kept != i) {
                posted_[kept] = std::move(posted_[i]);
            }
            ++kept;
        }
    }
    posted_.erase(posted_.begin() + static_cast<std::ptrdiff_t>(kept), posted_.end());
    // std::sort is not stable, so the posting order breaks ties between calls with the same due
    // time.
    std::sort(due_.begin(), due_.end(), [](const Posted& a, const Posted& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    // Run before Advance, so an ad shown earlier in the frame reports opened before Advance can
    // reward or close it.
    for (Posted& p : due_) {
        p.call();
    }
    due_.clear();
    Advance(now);
}

}  // namespace sdk
