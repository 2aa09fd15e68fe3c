/*
 * Drives the analytics service through a live engine, covering its dependency check and its event
 * record. A check is started by a call, comes due as frames are stepped, and answers through a
 * handler that writes into the test's locals. Events go by another path: once collection is
 * enabled, each is counted, held in memory, listed in the developer overlay and appended to a file
 * as one JSON line.
 */
#include "sdk/analytics/analytics_service.h"

#include <atomic>
#include <fstream>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "engine/core/dev_overlay.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

using sdk::AnalyticsService;
using sdk::DependencyStatus;

class AnalyticsServiceTest : public testing_support::EngineTest {
  protected:
    // Looks the service up in the current engine on each call, so it must not be used after
    // engine_ has been reset.
    AnalyticsService& Service() { return engine().System<AnalyticsService>(); }
};

TEST_F(AnalyticsServiceTest, DependencyCheckReportsOnAWorkerThreadAtItsDueTime) {
    Service().Configure({.dependencyCheckSeconds = 0.5,
                         .dependencyStatus = DependencyStatus::UnavailableMissing,
                         .dataDir = {}});
    std::atomic<int> calls{0};
    std::atomic<DependencyStatus> reported{DependencyStatus::Available};
    // Not atomic, yet safely ordered: the handler writes it before incrementing calls, and the
    // test reads it only after seeing that increment.
    std::thread::id handlerThread;
    Service().CheckAndFixDependenciesAsync([&](DependencyStatus status) {
        handlerThread = std::this_thread::get_id();
        reported = status;
        ++calls;
    });
    // 0.45 s is about 27 frames, short of the 0.5 s delay; the next 0.1 s carries the total to
    // about 0.55 s, past it.
    RunFor(0.45);
    EXPECT_EQ(calls.load(), 0);
    RunFor(0.1);
    // The service holds the frame until the handler has returned, so the answer is here now.
    ASSERT_EQ(calls.load(), 1);
    EXPECT_EQ(reported.load(), DependencyStatus::UnavailableMissing);
    EXPECT_NE(handlerThread, std::this_thread::get_id());
    RunFor(1.0);
    EXPECT_EQ(calls.load(), 1);
    EXPECT_EQ(Service().pendingChecks(), 0);
}

TEST_F(AnalyticsServiceTest, TheStatusReportedIsTheOneSetBeforeCompletion) {
    // Starts as a status the test does not expect, so a handler that never ran fails the check
    // too.
    std::atomic<DependencyStatus> reported{DependencyStatus::UnavailableOther};
    Service().CheckAndFixDependenciesAsync([&](DependencyStatus s) { reported = s; });
    // Changed while the check is under way: a service that captured the status when called would
    // report the older one.
    Service().SetDependencyStatus(DependencyStatus::UnavailableDisabled);
    RunFor(1.0);
    EXPECT_EQ(reported.load(), DependencyStatus::UnavailableDisabled);
}

TEST_F(AnalyticsServiceTest, AnEngineClosedWhileACheckIsPendingNeverCallsTheHandler) {
    std::atomic<int> calls{0};
    Service().CheckAndFixDependenciesAsync([&](DependencyStatus) { ++calls; });
    Frames(2);
    // Destroys the engine early; the reset in TearDown then finds an empty pointer and does
    // nothing.
    engine_.reset();
    EXPECT_EQ(calls.load(), 0);
}

TEST_F(AnalyticsServiceTest, EventsNeedCollectionAndAreKeptShownAndAppended) {
    testing_support::TempDir dir;
    Service().Configure({.dependencyCheckSeconds = 0.1,
                         .dependencyStatus = DependencyStatus::Available,
                         .dataDir = dir.path()});
    Service().LogEvent("too_early", "p", "v");
    EXPECT_EQ(Service().CountEvents("too_early"), 0);

    Service().SetAnalyticsCollectionEnabled(true);
    Service().LogEvent("menu_started", "menu_started", "started");
    Service().LogEvent("menu_started", "menu_started", "started");
    Service().SetUserProperty("skin", "3");
    EXPECT_EQ(Service().CountEvents("menu_started"), 2);
    // Two, not three: the event sent before collection was enabled is dropped, not held back and
    // delivered later.
    ASSERT_EQ(Service().events().size(), 2u);
    EXPECT_EQ(Service().events()[0].params.at(0).name, "menu_started");
    EXPECT_EQ(Service().events()[0].params.at(0).value, "started");
    EXPECT_EQ(Service().userProperties().at("skin"), "3");

    std::ifstream in(dir.path() / AnalyticsService::kEventsFile);
    std::stringstream text;
    text << in.rdbuf();
    // Keys come in alphabetical order, whatever the order of the arguments. The time is 0.0
    // because no frame has been stepped, and the service is still open, so each line must reach
    // the file without waiting for shutdown.
    EXPECT_EQ(
        text.str(),
        "{\"event\":\"menu_started\",\"params\":{\"menu_started\":\"started\"},\"realtime\":0.0}\n"
        "{\"event\":\"menu_started\",\"params\":{\"menu_started\":\"started\"},\"realtime\":0.0}\n"
        "{\"realtime\":0.0,\"userProperty\":\"skin\",\"value\":\"3\"}\n");

    bool shown = false;
    for (const auto& [title, section] : engine::DevOverlay::sections()) {
        if (title == "Analytics") {
            for (const auto& [label, value] : section()) {
                shown = shown || (label == "menu_started" && value == "menu_started=started");
            }
        }
    }
    EXPECT_TRUE(shown);
}

// A whole day of play keeps a steady memory: only the latest events stay for the dump, while
// the counts the scenarios ask for cover the whole run.
TEST_F(AnalyticsServiceTest, ALongSessionKeepsTheLatestEventsAndCountsThemAll) {
    Service().SetAnalyticsCollectionEnabled(true);
    // Fifty beyond the cap, so the oldest fifty have to give way.
    const std::size_t sent = AnalyticsService::kEventsKept + 50;
    for (std::size_t i = 0; i < sent; ++i) {
        // The index travels as the parameter, which lets the last kept event be recognised as
        // number sent - 1.
        Service().LogEvent(i % 2 == 0 ? "level_start" : "level_complete", "level",
                           std::to_string(i));
    }
    EXPECT_EQ(Service().events().size(), AnalyticsService::kEventsKept);
    EXPECT_EQ(Service().events().back().params.at(0).value, std::to_string(sent - 1));
    // The two counts add up to more than events() holds, so they cannot be taken from the kept
    // list.
    EXPECT_EQ(Service().CountEvents("level_start") + Service().CountEvents("level_complete"),
              static_cast<int>(sent));
}

}  // namespace
