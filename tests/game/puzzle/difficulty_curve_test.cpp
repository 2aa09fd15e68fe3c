#include "game/puzzle/difficulty_curve.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using game::puzzle::ChapterOf;
using game::puzzle::TargetFor;
using game::puzzle::Twist;

TEST(Chapters, GroupTwentyLevelsEachWithATwist) {
    struct Case {
        int level;
        int chapter;
        const char* name;
        Twist twist;
        int first;
    };
    const Case kCases[] = {
        {1, 1, "Piles", Twist::Piles, 1},
        {20, 1, "Piles", Twist::Piles, 1},
        {21, 2, "Decoys", Twist::Decoys, 21},
        {55, 3, "Long Curves", Twist::LongCurves, 41},
        {61, 4, "Traps", Twist::Traps, 61},
        {100, 5, "Walls", Twist::Walls, 81},
        {101, 6, "Far Blockers", Twist::FarBlockers, 101},
        {200, 10, "Master Knots", Twist::Mixed, 181},
        // Past the last named chapter the chapters go on, the last one's name and twist kept.
        {201, 11, "Master Knots", Twist::Mixed, 201},
    };
    for (const Case& c : kCases) {
        const game::puzzle::Chapter chapter = ChapterOf(c.level);
        EXPECT_EQ(chapter.number, c.chapter) << c.level;
        EXPECT_EQ(std::string(chapter.name), c.name) << c.level;
        EXPECT_EQ(chapter.twist, c.twist) << c.level;
        EXPECT_EQ(chapter.firstLevel, c.first) << c.level;
        EXPECT_EQ(chapter.lastLevel, c.first + 19) << c.level;
    }
    EXPECT_EQ(game::puzzle::LevelsIntoChapter(1), 0);
    EXPECT_EQ(game::puzzle::LevelsIntoChapter(25), 4);
    EXPECT_EQ(game::puzzle::LevelsIntoChapter(40), 19);
}

TEST(DifficultyCurve, RisesInRefusedTapsChapterOverChapterAndKeepsItsPromises) {
    double previous = -1.0;
    for (int chapter = 0; chapter < 10; ++chapter) {
        double total = 0.0;
        int counted = 0;
        for (int level = chapter * 20 + 1; level <= chapter * 20 + 20; ++level) {
            const game::puzzle::LevelTarget t = TargetFor(level, false);
            EXPECT_LE(t.minWaste, t.waste);
            EXPECT_GE(t.maxWaste, t.waste);
            EXPECT_EQ(t.maxStraightShare <= 0.5, level >= 41) << level;
            if (!t.breather) {
                total += t.waste;
                ++counted;
            }
        }
        EXPECT_GT(total / counted, previous) << "chapter " << chapter + 1;
        previous = total / counted;
    }
    // The trap hint comes with level 11, so it carries the first trap; the traps chapter is
    // full of them and the walls chapter shapes every board.
    EXPECT_TRUE(TargetFor(11, false).trap);
    EXPECT_FALSE(TargetFor(10, false).trap);
    EXPECT_TRUE(TargetFor(62, false).trap);
    for (int level = 81; level <= 100; ++level) {
        EXPECT_NE(TargetFor(level, false).silhouette, game::puzzle::Silhouette::Open) << level;
    }
    // Boards grow: small ones first, the whole field later.
    EXPECT_LT(TargetFor(5, false).board.size.x, TargetFor(15, false).board.size.x);
    EXPECT_LT(TargetFor(15, false).board.size.x, TargetFor(65, false).board.size.x);
    // A boss level is as hard as the level before it, without a trap or walls.
    EXPECT_EQ(TargetFor(8, true).snakes, TargetFor(80, false).snakes);
    EXPECT_FALSE(TargetFor(7, true).trap);
}

TEST(DifficultyCurve, BossBudgetsSpareAboutATenthOfTheSnakesAndAtLeastOneMove) {
    EXPECT_EQ(game::puzzle::BossBudget(5, 5), 6);
    EXPECT_EQ(game::puzzle::BossBudget(12, 12), 13);
    EXPECT_EQ(game::puzzle::BossBudget(16, 16), 18);
    EXPECT_EQ(game::puzzle::BossBudget(25, 25), 28);
}

}  // namespace
