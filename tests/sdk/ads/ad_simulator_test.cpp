/*
 * Runs the ad simulator on a stepped engine and checks when its callbacks come and in what order.
 * A test may set an outcome for an ad kind with Script, then calls Load or Show and runs frames,
 * since answers arrive in later frames and not within those calls. The simulator's own record,
 * shown(), onScreen() and topScreen(), is compared with what the callbacks reported.
 */
#include "sdk/ads/ad_simulator.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "engine/platform/app_services.h"
#include "tests/support/engine_fixture.h"

namespace {

using sdk::AdKind;
using sdk::AdSimulator;
using Outcome = AdSimulator::Outcome;

class AdSimulatorTest : public testing_support::EngineTest {
  protected:
    // AppServices and Random are reached through static calls and not through the engine, so a new
    // engine alone would not give a known start; both are set here before the simulator is
    // configured.
    void SetUp() override {
        EngineTest::SetUp();
        engine::AppServices::ResetToDefaults();
        engine::Random::Seed(7);
        sdk::AdSimSettings s = sdk::DefaultAdSimSettings();
        for (auto& kind : s.kinds) {
            // With the minimum equal to the maximum, each load takes exactly 0.5 s whatever the
            // random draw, so tests can look just before and just after it.
            kind.loadSecondsMin = kind.loadSecondsMax = 0.5;
        }
        Sim().Configure(s);
    }
    void TearDown() override {
        // A case that went offline would otherwise leave the next test offline too.
        engine::AppServices::ResetToDefaults();
        EngineTest::TearDown();
    }
    AdSimulator& Sim() { return engine().System<AdSimulator>(); }
    // A new engine for the next case of a table.
    void Fresh() {
        // TearDown comes first because an engine already exists, even before the first case: the
        // framework's own SetUp made it.
        TearDown();
        SetUp();
    }

    // Shows `kind` and notes each event with the real time it came at.
    struct Trace {
        std::vector<std::string> events;
        std::vector<double> at;
    };
    // The callbacks keep a reference to the trace, so it must stay alive for as long as frames are
    // run after the show. Arguments such as the error text and the paid amount are dropped; only
    // the name and time are kept.
    AdSimulator::ShowEvents Recorder(Trace& trace) {
        const auto note = [this, &trace](const char* what) {
            return [this, &trace, what] {
                trace.events.emplace_back(what);
                trace.at.push_back(engine().time().realtime);
            };
        };
        AdSimulator::ShowEvents e;
        e.opened = note("opened");
        e.reward = note("reward");
        e.closed = note("closed");
        e.failedToOpen = [note](const std::string&) { note("failed")(); };
        e.paid = [note](double) { note("paid")(); };
        return e;
    }
};

TEST_F(AdSimulatorTest, LoadsAnswerAfterTheirLatencyAsTheScriptAndFillSay) {
    struct Case {
        const char* name;
        std::optional<Outcome> script;
        std::optional<bool> fill;
        bool online;
        bool filled;
    };
    const Case cases[] = {
        {"plain load", std::nullopt, std::nullopt, true, true},
        {"noFill", Outcome::NoFill, std::nullopt, true, false},
        {"loadFail", Outcome::LoadFail, std::nullopt, true, false},
        {"fill off", std::nullopt, false, true, false},
        {"a scripted show after fill off brings an ad", Outcome::Watch, false, true, true},
        {"offline", std::nullopt, std::nullopt, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        engine::AppServices::SetOnline(c.online);
        // Fill is set before the script because the later call wins: in the fifth case Watch
        // brings an ad although fill was switched off.
        if (c.fill) {
            Sim().SetFill(AdKind::Interstitial, *c.fill);
        }
        if (c.script) {
            Sim().Script(AdKind::Interstitial, *c.script);
        }
        int answers = 0;
        bool filled = false;
        Sim().Load(AdKind::Interstitial, [&](bool ok, const std::string&) {
            ++answers;
            filled = ok;
        });
        EXPECT_EQ(answers, 0) << "answered within the call";
        // 27 frames reach 0.45 s and the next 6 reach 0.55 s, one look on either side of the 0.5 s
        // latency.
        RunFor(0.45);
        EXPECT_EQ(answers, 0) << "answered before its latency";
        RunFor(0.1);
        EXPECT_EQ(answers, 1);
        EXPECT_EQ(filled, c.filled);
    }
}

TEST_F(AdSimulatorTest, NoFillLastsUntilAnotherOutcomeAndLoadFailOnlyOnce) {
    int filled = 0;
    const auto load = [&] {
        Sim().Load(AdKind::Rewarded, [&](bool ok, const std::string&) { filled += ok ? 1 : 0; });
        // Longer than the 0.5 s latency, so the answer is in before the next load starts.
        RunFor(0.6);
    };
    Sim().Script(AdKind::Rewarded, Outcome::NoFill);
    load();
    load();
    EXPECT_EQ(filled, 0);
    // Replaces the lasting NoFill and is used up by a single load, so the count stays 0 after the
    // third load and reaches 1 with the fourth.
    Sim().Script(AdKind::Rewarded, Outcome::LoadFail);
    load();
    EXPECT_EQ(filled, 0);
    load();
    EXPECT_EQ(filled, 1);
}

TEST_F(AdSimulatorTest, ScriptedShowsEndAsThatPlayerWould) {
    // Rewarded: 15 s long, closable after 3 s, reward at 12 s.
    struct Case {
        Outcome outcome;
        std::vector<std::string> events;
        const char* shown;
    };
    const Case cases[] = {
        {Outcome::Watch, {"opened", "paid", "reward", "closed"}, "watched"},
        {Outcome::CloseEarly, {"opened", "paid", "closed"}, "closedEarly"},
        {Outcome::RewardAfterClose, {"opened", "paid", "closed", "reward"}, "rewardAfterClose"},
        {Outcome::DisplayFail, {"failed"}, "displayFailed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.outcome));
        Fresh();
        Sim().Script(AdKind::Rewarded, c.outcome);
        Trace trace;
        const double start = engine().time().realtime;
        Sim().Show(AdKind::Rewarded, "test", "unit", Recorder(trace));
        EXPECT_TRUE(trace.events.empty()) << "an event came within the show call";
        // Long enough for the full 15 s ad and for a reward that comes after the close.
        RunFor(17.0);
        EXPECT_EQ(trace.events, c.events);
        ASSERT_EQ(Sim().shown().size(), 1u);
        EXPECT_EQ(Sim().shown().back().outcome, c.shown);
        EXPECT_EQ(Sim().onScreen(), 0);
        if (c.outcome == Outcome::Watch) {
            // In this order of events index 2 is the reward and index 3 the close. The tolerance
            // of 0.02 s is a little more than one frame, since events can come only on frame
            // steps.
            EXPECT_NEAR(trace.at[2] - start, 12.0, 0.02);
            EXPECT_NEAR(trace.at[3] - start, 15.0, 0.02);
        }
        if (c.outcome == Outcome::RewardAfterClose) {
            // Here the two are swapped: index 2 is the close and index 3 the late reward.
            EXPECT_NEAR(trace.at[3] - trace.at[2], AdSimulator::kLateRewardSeconds, 0.02);
        }
    }
}

TEST_F(AdSimulatorTest, ThePlayerClosesOnlyOnceTheCloseButtonShows) {
    Trace trace;
    Sim().Show(AdKind::Interstitial, "test", "unit", Recorder(trace));
    RunFor(1.0);
    ASSERT_TRUE(Sim().topScreen());
    EXPECT_FALSE(Sim().topScreen()->closable);
    // A refused close returns false and leaves the ad up, which the later checks on topScreen()
    // rely on.
    EXPECT_FALSE(Sim().CloseTop());
    RunFor(4.1);  // closable after 5 s
    EXPECT_TRUE(Sim().topScreen()->closable);
    EXPECT_TRUE(Sim().CloseTop());
    EXPECT_FALSE(Sim().topScreen());
    // No frame runs after CloseTop, so the closed event must come within that call, unlike the
    // events of Show.
    EXPECT_EQ(trace.events.back(), "closed");
    EXPECT_EQ(Sim().shown().back().outcome, "watched");
}

TEST_F(AdSimulatorTest, FullScreenAdsOnScreenTogetherAreCounted) {
    Trace first;
    Trace second;
    Sim().Show(AdKind::Interstitial, "test", "a", Recorder(first));
    EXPECT_EQ(Sim().maxOnScreen(), 1);
    Sim().Show(AdKind::AppOpen, "test", "b", Recorder(second));
    // No frame has run between the two shows, so an ad counts as on screen from the Show call on,
    // before its opened event. The newest one is on top.
    EXPECT_EQ(Sim().onScreen(), 2);
    EXPECT_EQ(Sim().maxOnScreen(), 2);
    EXPECT_EQ(Sim().topScreen()->kind, AdKind::AppOpen);
}

}  // namespace
