// The verdict a designer sees after every change: why a level cannot be cleared, named by the
// snakes' places in the file, an arrow for every wait, the loader's reason on a snake that does
// not fit its path, and where on the difficulty curve a clearable level sits.

#include "game/editor/level_verdict.h"

#include <string>

#include <gtest/gtest.h>

namespace {

using engine::Vec2;
using game::content::LevelRecord;
using game::content::SnakeRecord;
using game::editor::JudgeLevel;
using game::editor::LevelVerdict;

SnakeRecord Snake(std::vector<Vec2> points, int length, int priority) {
    SnakeRecord s;
    s.path.points = std::move(points);
    s.length = length;
    s.priority = priority;
    s.canTangle = true;
    return s;
}

// Snake 1 lies on snake 2, and snake 2 bends round across snake 1's way out: each waits for the
// other. Snake 0 is free. They build longest first (2, 0, 1), so a reason numbered by build order
// would read differently.
LevelRecord Knot() {
    LevelRecord level;
    level.snakes = {
        Snake({{6, -8}, {6, -6}, {6, -4}, {6, -2}, {6, 0}, {6, 2}}, 5, 0),
        Snake({{0, 0}, {0, 2}, {0, 4}, {0, 6}, {0, 8}, {0, 10}, {0, 12}}, 3, 1),
        Snake({{-2, 2},
               {0, 2},
               {2, 2},
               {2, 4.5f},
               {2, 7},
               {0, 7},
               {-2, 7},
               {-4, 7},
               {-6, 7},
               {-8, 7}},
              12, 0),
    };
    return level;
}

TEST(LevelVerdict, NamesAKnotBySnakesInTheFileAndDrawsAnArrowPerWait) {
    const LevelVerdict v = JudgeLevel(Knot());
    ASSERT_TRUE(v.loadable()) << v.Summary();
    EXPECT_FALSE(v.clearable);
    EXPECT_NE(v.reason.find("1 waits for 2"), std::string::npos) << v.reason;
    EXPECT_NE(v.reason.find("2 waits for 1"), std::string::npos) << v.reason;
    EXPECT_EQ(v.Summary(), "not clearable: " + v.reason);
    ASSERT_EQ(v.arrows.size(), 2u);
    for (const auto& arrow : v.arrows) {
        EXPECT_EQ(arrow.wall, -1);
        EXPECT_EQ(arrow.from + arrow.to, 3) << arrow.from << " -> " << arrow.to;
        EXPECT_NE(arrow.from, arrow.to);
    }
    EXPECT_EQ(LevelVerdict::Explain(v.arrows[0]), "2 waits for 1: 1 lies on it");
    EXPECT_EQ(LevelVerdict::Explain(v.arrows[1]), "1 waits for 2: 2 lies across its way out");
    EXPECT_EQ(v.stuck.size(), 2u);
    EXPECT_TRUE(v.bands.empty());
}

TEST(LevelVerdict, AWallThatShutsAWayGetsTheArrow) {
    LevelRecord level;
    level.snakes = {Snake({{0, 0}, {0, 2}, {0, 4}, {0, 6}, {0, 8}, {0, 10}}, 2, 0)};
    level.walls = {{{5, 5}, {1, 1}}, {{0, 8}, {4, 1}}};
    const LevelVerdict v = JudgeLevel(level);
    EXPECT_FALSE(v.clearable);
    EXPECT_NE(v.reason.find("snake 0 is walled in"), std::string::npos) << v.reason;
    ASSERT_EQ(v.arrows.size(), 1u);
    EXPECT_EQ(v.arrows[0].wall, 1);
    EXPECT_EQ(v.arrows[0].to, -1);
    EXPECT_EQ(v.arrows[0].tip, (Vec2{0, 8}));
    EXPECT_EQ(LevelVerdict::Explain(v.arrows[0]),
              "0 waits for nothing that leaves: wall 1 shuts its way out");
}

TEST(LevelVerdict, MarksASnakeTooLongForItsPathWithTheLoadersReason) {
    LevelRecord level = Knot();
    level.snakes[0].length = 9;  // 10.4 units of body on a 10-unit path
    const LevelVerdict v = JudgeLevel(level);
    EXPECT_FALSE(v.loadable());
    ASSERT_EQ(v.misfits.size(), 1u);
    EXPECT_EQ(v.misfits[0].snake, 0);
    EXPECT_EQ(v.misfits[0].field, "path");
    EXPECT_EQ(v.misfits[0].reason,
              "is 10 units long, shorter than the body of a snake of length 9 (10.4 units)");
    EXPECT_NE(game::editor::MisfitOf(v, 0), nullptr);
    EXPECT_EQ(game::editor::MisfitOf(v, 1), nullptr);
    EXPECT_EQ(v.Summary(), "the loader refuses snake 0: path " + v.misfits[0].reason);
    EXPECT_EQ(game::editor::WhyNotLoadable(level), v.Summary());

    level.snakes[0].length = 5;
    level.snakes[0].minIndexForExit = 5;
    const LevelVerdict exit = JudgeLevel(level);
    ASSERT_EQ(exit.misfits.size(), 1u);
    EXPECT_EQ(exit.misfits[0].field, "minIndexForExit");
    EXPECT_EQ(exit.misfits[0].reason, "must be below the path's last point index 5");
}

TEST(LevelVerdict, GradesAClearableLevelAndPlacesItOnTheCurve) {
    LevelRecord level;
    level.snakes = {Snake({{0, 0}, {0, 2}, {0, 4}, {0, 6}, {0, 8}}, 2, 0)};
    const LevelVerdict one = JudgeLevel(level);
    EXPECT_TRUE(one.clearable);
    EXPECT_EQ(one.Summary(), "clearable in 1 taps");
    EXPECT_EQ(one.grade.minTaps, 1);
    EXPECT_EQ(one.grade.longestChain, 1);
    // One snake fits only the first chapter.
    EXPECT_EQ(one.bands, (std::vector<std::string>{"levels 1-20"}));
    EXPECT_EQ(one.choices.straightShare, 1.0);
    EXPECT_GT(one.choices.coverage, 0.0);
    EXPECT_EQ(one.choices.naiveWaste, 0.0);
    EXPECT_TRUE(one.arrows.empty());
}

TEST(LevelVerdict, ABudgetTooSmallIsNotClearable) {
    LevelRecord level = Knot();
    level.snakes.pop_back();
    level.totalMoves = 1;
    const LevelVerdict v = JudgeLevel(level);
    ASSERT_EQ(v.budget, 1);
    EXPECT_FALSE(v.clearable);
    EXPECT_NE(v.reason.find("budget is 1 moves"), std::string::npos) << v.reason;
    level.totalMoves = 2;
    EXPECT_TRUE(JudgeLevel(level).clearable);
}

TEST(LevelVerdict, JudgesTheLevelOnItsOwnBoard) {
    LevelRecord level;
    level.snakes = {Snake({{0, 0}, {0, 2}, {0, 4}, {0, 6}}, 2, 0)};
    const LevelVerdict whole = JudgeLevel(level);
    EXPECT_TRUE(whole.offBoard.empty()) << whole.offBoard.front();

    // The same body covers more of a smaller field.
    level.board = {{0, 2}, {6, 10}};
    const LevelVerdict small = JudgeLevel(level);
    EXPECT_TRUE(small.offBoard.empty()) << small.offBoard.front();
    EXPECT_GT(small.choices.coverage, 2.0 * whole.choices.coverage);

    level.board = {{6, 1}, {4, 8}};
    level.walls = {{{-6, 0}, {1, 1}}, {{0, 1}, {2, 2}}};
    const LevelVerdict off = JudgeLevel(level);
    EXPECT_EQ(off.offBoard, (std::vector<std::string>{"snake 0 lies outside the board",
                                                      "wall 1 stands on snake 0"}));
    // The loader takes it all the same: it can be saved and played.
    EXPECT_TRUE(off.loadable());
}

TEST(LevelVerdict, ALevelWithoutSnakesCannotBeJudged) {
    const LevelVerdict v = JudgeLevel(LevelRecord{});
    EXPECT_FALSE(v.loadable());
    EXPECT_EQ(v.Summary(), "cannot be judged: a level needs at least one snake");
    EXPECT_EQ(game::editor::WhyNotLoadable(LevelRecord{}), "a level needs at least one snake");
    EXPECT_EQ(game::editor::WhyNotLoadable(Knot()), "");
}

}  // namespace
