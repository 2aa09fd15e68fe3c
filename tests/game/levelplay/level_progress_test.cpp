/*
 * Runs tables of saved level and boss numbers through the rules that choose what to play and what
 * to save next. Saved numbers count from 1 and the indexes in a LevelChoice from 0. ChooseLevel
 * turns the first into the second, AfterCompletion and AfterSkip produce the next saved pair, and
 * ProgressFor builds a pair that leads to a given level. Completion and skipping differ at the
 * ends of the lists, which is why they have separate tables.
 */
#include "game/levelplay/level_progress.h"

#include <limits>
#include <ostream>

#include <gtest/gtest.h>

namespace game {

// Lives in namespace game so that GoogleTest finds it by argument-dependent lookup and prints
// readable values on a mismatch.
void PrintTo(const SavedProgress& p, std::ostream* os) {
    *os << "{level " << p.level << ", boss " << p.boss << "}";
}
void PrintTo(const LevelChoice& c, std::ostream* os) {
    *os << (c.boss ? "{boss" : "{normal") << ", level index " << c.levelIndex << ", boss index "
        << c.bossIndex << "}";
}

}  // namespace game

namespace {

using game::LevelChoice;
using game::SavedProgress;

// A catalogue of 30 normal levels and 2 boss levels throughout.
constexpr int kLevels = 30;
constexpr int kBosses = 2;

struct StartCase {
    const char* what;
    SavedProgress saved;
    LevelChoice plays;
};

// The rows agree with a boss being due when the level is 10 * boss + 1, after raising both numbers
// to at least 1: {11, 1} plays boss 1, while {11, 2} would need level 21 and so plays normal level
// 11. In a normal choice the boss index is still boss - 1, even past the boss list, as {41, 5}
// giving 4 shows.
const StartCase kStarts[] = {
    {"a fresh install", {1, 1}, {false, 0, 0}},
    {"the level before the first boss", {10, 1}, {false, 9, 0}},
    {"after level 10 the first boss", {11, 1}, {true, 10, 0}},
    {"after boss 1, level 11", {11, 2}, {false, 10, 1}},
    {"after level 20 the second boss", {21, 2}, {true, 20, 1}},
    {"a boss due beyond the boss list plays the first", {31, 3}, {true, 0, 0}},
    {"a level beyond the list plays the first", {41, 5}, {false, 0, 4}},
    {"level 31 once every boss is done wraps", {31, 4}, {false, 0, 3}},
    {"a level below 1 plays as 1", {0, 1}, {false, 0, 0}},
    {"a boss below 1 plays as 1", {1, 0}, {false, 0, 0}},
    {"both at 0", {0, 0}, {false, 0, 0}},
    {"far below 1", {-25, -3}, {false, 0, 0}},
    {"boss 0 when boss 1 is due plays boss 1", {11, 0}, {true, 10, 0}},
    // A damaged store can hold anything; no arithmetic on it may overflow.
    {"the lowest ints",
     {std::numeric_limits<int>::min(), std::numeric_limits<int>::min()},
     {false, 0, 0}},
    {"the highest ints",
     {std::numeric_limits<int>::max(), std::numeric_limits<int>::max()},
     {false, 0, std::numeric_limits<int>::max() - 1}},
};

TEST(LevelProgress, LevelStartPlaysTheLevelTheSavedNumbersName) {
    for (const StartCase& c : kStarts) {
        EXPECT_EQ(game::ChooseLevel(c.saved, kLevels, kBosses), c.plays) << c.what;
    }
}

struct AdvanceCase {
    const char* what;
    LevelChoice played;
    SavedProgress saved;
    SavedProgress next;
};

// The next level comes from the index played, as index + 2, and not from the saved number: {41, 5}
// played index 0, so 2 is saved. After a boss the level stays put and only the boss number rises,
// so {11, 2} then plays the normal level 11.
const AdvanceCase kCompletions[] = {
    {"a normal level steps on", {false, 4, 0}, {5, 1}, {6, 1}},
    {"level 10 leads to the first boss", {false, 9, 0}, {10, 1}, {11, 1}},
    {"a boss steps the boss number only", {true, 10, 0}, {11, 1}, {11, 2}},
    {"progress follows the board where the index wrapped", {false, 0, 4}, {41, 5}, {2, 5}},
    {"the last normal level, bosses left", {false, 29, 1}, {30, 2}, {31, 2}},
    {"the last normal level with every boss done starts over", {false, 29, 2}, {30, 3}, {1, 3}},
    {"the last boss starts the game over", {true, 20, 1}, {21, 2}, {1, 1}},
    {"a saved level of 0 that played as 1", {false, 0, 0}, {0, 0}, {2, 0}},
};

TEST(LevelProgress, CompletionAdvancesFromTheLevelOnTheBoard) {
    for (const AdvanceCase& c : kCompletions) {
        EXPECT_EQ(game::AfterCompletion(c.played, c.saved, kLevels, kBosses), c.next) << c.what;
    }
}

// Only whether a boss level played counts for a skip.
const AdvanceCase kSkips[] = {
    {"a normal level", {false, 0, 0}, {7, 1}, {8, 1}},
    {"the last normal level wraps even with bosses left", {false, 0, 0}, {30, 1}, {1, 1}},
    {"a level beyond the list wraps", {false, 0, 0}, {45, 3}, {1, 3}},
    {"a boss steps the boss number only", {true, 0, 0}, {11, 1}, {11, 2}},
    {"the last boss resets only the boss number", {true, 0, 0}, {21, 2}, {21, 1}},
    {"a level below 1 played as 1", {false, 0, 0}, {-4, 1}, {2, 1}},
    {"a boss below 1 played as 1", {true, 0, 0}, {11, 0}, {11, 2}},
};

// Skipping counts on from the saved level, raised to at least 1, so -4 becomes 2. At the ends it
// wraps one number alone: {30, 1} gives {1, 1} although bosses remain, and {21, 2} gives {21, 1}
// where completion gives {1, 1}.
TEST(LevelProgress, SkipStepsOnFromTheSavedNumbers) {
    for (const AdvanceCase& c : kSkips) {
        EXPECT_EQ(game::AfterSkip(c.played.boss, c.saved, kLevels, kBosses), c.next) << c.what;
    }
}

// The level check picks levels by number; every one of them must be what level start plays.
TEST(LevelProgress, ProgressForPlaysExactlyThatLevel) {
    // Levels 11 and 21 are the telling ones: paired with boss number 1 or 2 they would bring up a
    // boss, so ProgressFor has to choose a boss number that avoids it.
    for (int number = 1; number <= kLevels; ++number) {
        const LevelChoice plays =
            game::ChooseLevel(game::ProgressFor(false, number), kLevels, kBosses);
        EXPECT_EQ(plays.boss, false) << "Level " << number;
        EXPECT_EQ(plays.levelIndex, number - 1) << "Level " << number;
    }
    for (int number = 1; number <= kBosses; ++number) {
        const LevelChoice plays =
            game::ChooseLevel(game::ProgressFor(true, number), kLevels, kBosses);
        EXPECT_EQ(plays.boss, true) << "Boss Level " << number;
        EXPECT_EQ(plays.bossIndex, number - 1) << "Boss Level " << number;
    }
}

}  // namespace
