/*
 * Checks how an event keeps its listeners: the order in which they run, removal through the handle
 * that adding returned, and changes made from inside a running listener. The listeners write to
 * local counters or lists, which the tests compare after they call Invoke.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/event.h"

namespace {

using engine::Event;

TEST(EventTest, GroupsComeOffTogetherAndLeaveOtherListeners) {
    std::vector<std::string> heard;
    Event<int> event;
    EXPECT_FALSE(event.hasListeners());
    const auto alone =
        event.AddListener([&](int v) { heard.push_back("alone " + std::to_string(v)); });
    const auto group = event.AddListeners(
        {[&](int) { heard.push_back("panel"); }, [&](int) { heard.push_back("sound"); }});
    event.AddListener([&](int) { heard.push_back("last"); });
    event.Invoke(7);
    EXPECT_EQ(heard, (std::vector<std::string>{"alone 7", "panel", "sound", "last"}));

    heard.clear();
    event.RemoveListeners(group);
    event.RemoveListeners(group);  // a second removal finds nothing
    event.Invoke(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"alone 1", "last"}));
    EXPECT_EQ(event.listenerCount(), 2);

    event.RemoveListeners(alone);
    event.RemoveAllListeners();
    EXPECT_FALSE(event.hasListeners());
    heard.clear();
    event.Invoke(2);
    EXPECT_TRUE(heard.empty());
}

TEST(EventTest, ChangesMadeWhileRunningCountFromTheNextInvocation) {
    int added = 0;
    int removedRuns = 0;
    Event<> event;
    // Declared before the first listener, which captures it by reference and reads the handle when
    // it runs, after the assignment below.
    Event<>::Handle second = 0;
    event.AddListener([&] {
        event.AddListener([&] { ++added; });
        event.RemoveListeners(second);
    });
    second = event.AddListener([&] { ++removedRuns; });
    event.Invoke();
    EXPECT_EQ(removedRuns, 1);  // removed while running, it still ran this time
    EXPECT_EQ(added, 0);        // added while running, it waits for the next time
    event.Invoke();
    EXPECT_EQ(removedRuns, 1);
    // The second run of the first listener adds another one, which waits in turn, so the count is
    // 1 and not 2.
    EXPECT_EQ(added, 1);
}

TEST(EventTest, ListenersKeepTheirStateFromCallToCall) {
    Event<> event;
    std::vector<int> seen;
    // The count lives in the stored callable; if each call ran a fresh copy of it, the list would
    // read 1, 1, 1.
    event.AddListener([&seen, count = 0]() mutable { seen.push_back(++count); });
    event.Invoke();
    event.Invoke();
    event.Invoke();
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
}

}  // namespace
