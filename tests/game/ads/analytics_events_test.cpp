/*
 * Checks when AnalyticsEvents passes an event on to the analytics service and when it drops it.
 * The wrapper waits 0.6 s, asks for a dependency check and becomes ready if the answer is
 * Available. Each event has its own 0.6 s wait, and what counts is the state at the end of it: if
 * the service is not ready then, the event is dropped, not queued.
 */
#include "game/ads/analytics_events.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "sdk/analytics/analytics_service.h"
#include "tests/support/engine_fixture.h"

namespace {

using game::AnalyticsEvents;
using sdk::DependencyStatus;

class AnalyticsEventsTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Both members are static and keep their values between tests, so readiness from an
        // earlier one would let events through too soon.
        AnalyticsEvents::isReady = false;
        AnalyticsEvents::instance.reset();
    }
    // The wrapper on its own object; the service answers `status` 0.3 s after being asked.
    void Create(DependencyStatus status) {
        // The service is configured before the wrapper exists, so the check it later makes gets
        // the chosen status.
        Service().Configure(
            {.dependencyCheckSeconds = 0.3, .dependencyStatus = status, .dataDir = {}});
        engine().CreateObject("Analytics")->AddComponent<AnalyticsEvents>();
    }
    sdk::AnalyticsService& Service() { return engine().System<sdk::AnalyticsService>(); }
};

TEST_F(AnalyticsEventsTest, EventsAreSentAfterTheirWaitOnceTheServiceIsReady) {
    Create(DependencyStatus::Available);
    AnalyticsEvents::Event("early", "early", "started");  // its wait ends before readiness
    // Ready at 0.6 s (the first wait) + 0.3 s (the check).
    RunFor(0.85);
    EXPECT_FALSE(AnalyticsEvents::isReady.load());
    // The two runs bracket readiness at 0.9 s: not yet at 0.85 s, reached at 0.95 s.
    RunFor(0.1);
    EXPECT_TRUE(AnalyticsEvents::isReady.load());
    EXPECT_TRUE(Service().collectionEnabled());

    AnalyticsEvents::Event("snake_level_start_12", "snake_level_start_12", "started");
    RunFor(0.55);
    EXPECT_EQ(Service().CountEvents("snake_level_start_12"), 0);
    RunFor(0.1);
    ASSERT_EQ(Service().CountEvents("snake_level_start_12"), 1);
    const auto& params = Service().events().back().params;
    ASSERT_EQ(params.size(), 1u);
    EXPECT_EQ(params[0].name, "snake_level_start_12");
    EXPECT_EQ(params[0].value, "started");
    RunFor(2.0);
    EXPECT_EQ(Service().CountEvents("early"), 0);  // lost for good, not sent late
}

// At 0.65 s event a is due while b has waited only 0.35 s; at 0.95 s b has waited 0.65 s. A shared
// timer would send them together.
TEST_F(AnalyticsEventsTest, EveryEventWaitsItsOwnFullTimeWhenSeveralWaitAtOnce) {
    Create(DependencyStatus::Available);
    RunFor(1.0);
    ASSERT_TRUE(AnalyticsEvents::isReady.load());
    AnalyticsEvents::Event("a", "a", "1");
    RunFor(0.3);
    AnalyticsEvents::Event("b", "b", "2");
    RunFor(0.35);
    EXPECT_EQ(Service().CountEvents("a"), 1);
    EXPECT_EQ(Service().CountEvents("b"), 0);
    RunFor(0.3);
    EXPECT_EQ(Service().CountEvents("b"), 1);
}

TEST_F(AnalyticsEventsTest, AFailedDependencyCheckIsLoggedAndDropsEverythingAfter) {
    Create(DependencyStatus::UnavailableUpdaterequired);
    RunFor(1.0);
    EXPECT_FALSE(AnalyticsEvents::isReady.load());
    EXPECT_EQ(
        engine::Log::CountContaining(
            "[error] Could not resolve all analytics dependencies: UnavailableUpdaterequired"),
        1);
    AnalyticsEvents::Event("menu_started", "menu_started", "started");
    AnalyticsEvents::SetUserProperty("skin", "2");
    // Well past the 0.6 s wait, so the empty lists mean dropped, not still pending.
    RunFor(2.0);
    EXPECT_TRUE(Service().events().empty());
    EXPECT_TRUE(Service().userProperties().empty());
    EXPECT_FALSE(Service().collectionEnabled());
}

// Collection and readiness are both forced on, leaving the absent instance as the only reason the
// event is not sent.
TEST_F(AnalyticsEventsTest, WithoutAWrapperEventsGoNowhere) {
    Service().SetAnalyticsCollectionEnabled(true);
    AnalyticsEvents::isReady = true;
    AnalyticsEvents::Event("menu_started", "menu_started", "started");
    RunFor(1.0);
    EXPECT_TRUE(Service().events().empty());
}

TEST_F(AnalyticsEventsTest, TheFirstWrapperIsTheInstanceAndSurvivesSceneLoads) {
    engine().scenes().Register("A", [](engine::Engine& e) {
        e.CreateObject("Analytics")->AddComponent<AnalyticsEvents>();
    });
    engine().scenes().Register("B", [](engine::Engine& e) { e.CreateObject("Other"); });
    engine().scenes().LoadSceneAsync("A");
    Frames(2);
    AnalyticsEvents* first = AnalyticsEvents::instance.get();
    ASSERT_NE(first, nullptr);
    // Scene B has no wrapper of its own, so the unchanged instance shows that the first one
    // outlived the scene that created it.
    engine().scenes().LoadSceneAsync("B");
    Frames(2);
    EXPECT_EQ(AnalyticsEvents::instance.get(), first);
    engine().scenes().LoadSceneAsync("A");  // a second wrapper arrives; the first stays in charge
    Frames(2);
    EXPECT_EQ(AnalyticsEvents::instance.get(), first);
}

}  // namespace
