/*
 * Adds five strings to a container bounded at three, then checks what is kept, how lookup by
 * number behaves and what clearing leaves behind.
 */
#include "engine/core/recent.h"

#include <string>

#include <gtest/gtest.h>

namespace {

TEST(RecentTest, KeepsTheLatestAndCountsAllAndFindsByNumberWhileKept) {
    engine::Recent<std::string> recent(3);
    for (int i = 0; i < 5; ++i) {
        recent.push_back("entry " + std::to_string(i));
    }
    EXPECT_EQ(recent.total(), 5u);
    ASSERT_EQ(recent.size(), 3u);
    EXPECT_EQ(recent.front(), "entry 2");
    EXPECT_EQ(recent.back(), "entry 4");
    // Numbers run from 0 in order of adding, so 2 to 4 are still kept.
    EXPECT_EQ(recent.Find(1), nullptr);  // gone
    ASSERT_NE(recent.Find(2), nullptr);
    *recent.Find(2) += " (done)";
    EXPECT_EQ(recent[0], "entry 2 (done)");
    EXPECT_EQ(recent.Find(5), nullptr);  // not yet added
    recent.clear();
    EXPECT_TRUE(recent.empty());
    EXPECT_EQ(recent.total(), 5u);
}

}  // namespace
