/*
 * Exercises a set of snake indexes stored as several 64-bit words, with members chosen on both
 * sides of the word edges. Most checks unpack a set into a plain vector and compare that, while
 * the last relies on hashing and equality.
 */
#include "game/puzzle/snake_set.h"

#include <gtest/gtest.h>

#include <unordered_set>
#include <vector>

namespace {

using game::puzzle::SnakeSet;

// Keeps the order of iteration, so comparing vectors tests the order of the members as well as
// which they are.
std::vector<int> Members(const SnakeSet& set) {
    std::vector<int> out;
    for (int snake : set) {
        out.push_back(snake);
    }
    return out;
}

TEST(SnakeSetTest, FirstCountsAcrossEveryWord) {
    // Covers an empty set, a full one and the counts around the edge at 64.
    for (int count : {0, 1, 63, 64, 65, 128, 200, 255, 256}) {
        const SnakeSet set = SnakeSet::First(count);
        EXPECT_EQ(set.size(), count) << count;
        EXPECT_EQ(set.empty(), count == 0) << count;
        const std::vector<int> members = Members(set);
        ASSERT_EQ(static_cast<int>(members.size()), count) << count;
        for (int i = 0; i < count; ++i) {
            EXPECT_EQ(members[static_cast<std::size_t>(i)], i);
        }
        if (count > 0) {
            EXPECT_TRUE(set.contains(count - 1));
            EXPECT_EQ(set.first(), 0);
        }
        // Asks for the first index outside the set; a full set has none.
        if (count < SnakeSet::kCapacity) {
            EXPECT_FALSE(set.contains(count));
        }
    }
}

TEST(SnakeSetTest, SnakesInHighWordsJoinLeaveAndCombine) {
    // One member in each of the words 0 to 3.
    const SnakeSet a = SnakeSet().with(3).with(64).with(130).with(255);
    EXPECT_EQ(Members(a), (std::vector<int>{3, 64, 130, 255}));
    EXPECT_EQ(a.without(3).first(), 64);
    // Removal returns a new set, so a stays whole for the checks below. Finding 255 means passing
    // three emptied words.
    EXPECT_EQ(a.without(3).without(64).without(130).first(), 255);
    const SnakeSet b = SnakeSet::Of(130) | SnakeSet::Of(200);
    EXPECT_EQ(Members(a & b), (std::vector<int>{130}));
    EXPECT_EQ(Members(a | b), (std::vector<int>{3, 64, 130, 200, 255}));
    EXPECT_EQ(Members(a - b), (std::vector<int>{3, 64, 255}));
    EXPECT_EQ(Members(SnakeSet::Of(200)), (std::vector<int>{200}));
    EXPECT_TRUE((a - a).empty());
}

TEST(SnakeSetTest, NthCountsInBuildOrderAcrossWords) {
    // 130 and 131 share a word, so counting must work within words too: nth(3) is 131 and nth(4)
    // is 255.
    const SnakeSet sets[] = {SnakeSet::Of(0), SnakeSet::Of(255), SnakeSet::First(70),
                             SnakeSet().with(3).with(64).with(130).with(131).with(255)};
    for (const SnakeSet& set : sets) {
        const std::vector<int> members = Members(set);
        for (int k = 0; k < static_cast<int>(members.size()); ++k) {
            EXPECT_EQ(set.nth(k), members[static_cast<std::size_t>(k)]) << k;
        }
    }
}

TEST(SnakeSetTest, SetsDifferingOnlyInAHighWordAreDifferentStates) {
    std::unordered_set<SnakeSet, game::puzzle::SnakeSetHash> seen;
    for (int word = 0; word < SnakeSet::kWords; ++word) {
        for (int bit = 0; bit < 64; bit += 7) {
            EXPECT_TRUE(seen.insert(SnakeSet::Of(64 * word + bit)).second);
        }
    }
    // 71 went in during the loop as word 1, bit 7, so it is refused now.
    EXPECT_FALSE(seen.insert(SnakeSet::Of(64 + 7)).second);
    EXPECT_NE(SnakeSet::Of(1), SnakeSet::Of(65));
}

}  // namespace
