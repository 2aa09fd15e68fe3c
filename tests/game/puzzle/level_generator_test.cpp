/*
 * Generates levels from a target and a seed, then measures each result apart from the generator:
 * the layout is checked, a board is built from the record, the board is solved, and the solution
 * is graded against the target's ranges. The layout check is itself tested on a hand-drawn pair of
 * crossing snakes, spoiled in one way at a time. Generated levels are compared as file text, so
 * the writer takes part in the determinism check.
 */
#include "game/puzzle/level_generator.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/content/level_writer.h"
#include "game/puzzle/board.h"
#include "game/puzzle/solver.h"
#include "tests/game/puzzle/puzzle_levels.h"

namespace {

using game::content::LevelRecord;
using game::puzzle::GenerateLevel;
using game::puzzle::LevelTarget;
using game::puzzle::TargetFor;
using testing_support::Points;
using testing_support::SnakeOn;

// The number and boss flag choose the target; the seed only goes to the generator.
struct GeneratorCase {
    std::uint64_t seed;
    int number;
    bool boss;
};

// A few seeds across the difficulty bands: the first levels, the gentle ones, a trap level, a
// walled level, the crowded boards, and a boss level.
const GeneratorCase kCases[] = {
    {11, 3, false},  {12, 9, false},   {13, 16, false}, {14, 45, false},
    {15, 75, false}, {16, 122, false}, {17, 4, true},
};

class GeneratorTable : public testing::TestWithParam<GeneratorCase> {};

TEST_P(GeneratorTable, EveryLevelIsClearableReadableAndOnTarget) {
    const GeneratorCase& c = GetParam();
    const LevelTarget target = TargetFor(c.number, c.boss);
    const std::optional<game::puzzle::GeneratedLevel> level = GenerateLevel(target, c.seed);
    ASSERT_TRUE(level.has_value());
    const LevelRecord& record = level->record;

    const game::puzzle::LayoutReport layout = game::puzzle::CheckLayout(record);
    // Each fault is its own non-fatal failure, so one run lists them all and still goes on to
    // solve and grade the level.
    for (const std::string& fault : layout.faults) {
        ADD_FAILURE() << fault;
    }
    const std::optional<game::puzzle::Board> board = game::puzzle::Board::Build(record);
    ASSERT_TRUE(board.has_value());
    // A boss level has to be cleared within its own move budget; other levels are solved with no
    // budget given.
    const game::puzzle::Solution solution =
        game::puzzle::Solve(*board, c.boss ? std::optional<int>(record.totalMoves) : std::nullopt);
    EXPECT_TRUE(solution.cleared()) << solution.reason;
    const game::puzzle::Grade grade = game::puzzle::GradeBoard(*board, solution);
    EXPECT_GE(grade.snakes, target.minSnakes);
    EXPECT_LE(grade.snakes, target.maxSnakes);
    EXPECT_GE(grade.longestChain, target.minChain);
    EXPECT_LE(grade.longestChain, target.maxChain);
    EXPECT_GE(grade.decoys, target.minDecoys);
    // Holds both ways: traps must be there when the target asks for them and absent when it does
    // not. Walls follow the same rule.
    EXPECT_EQ(record.traps.empty(), !target.trap);
    EXPECT_EQ(record.walls.empty(), !target.walls);
    if (c.boss) {
        // The budget is tied exactly to the graded minimum: with 9 taps needed and a slack of 2,
        // the record must say 11.
        EXPECT_EQ(record.totalMoves, grade.minTaps + target.budgetSlack);
    }

    // Deterministic: the same seed writes the same file, another seed another one.
    const std::optional<game::puzzle::GeneratedLevel> again = GenerateLevel(target, c.seed);
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(game::content::LevelFileText(again->record), game::content::LevelFileText(record));
    const std::optional<game::puzzle::GeneratedLevel> other = GenerateLevel(target, c.seed + 1);
    ASSERT_TRUE(other.has_value());
    EXPECT_NE(game::content::LevelFileText(other->record), game::content::LevelFileText(record));
}

INSTANTIATE_TEST_SUITE_P(Bands, GeneratorTable, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<GeneratorCase>& param) {
                             // Gives names such as level3 and boss4. GoogleTest needs them unique
                             // within the suite, so a second case with the same number and boss
                             // flag would clash.
                             return std::string(param.param.boss ? "boss" : "level") +
                                    std::to_string(param.param.number);
                         });

// The layout rules catch what would confuse a player. Two snakes crossing at the origin, the
// second on top, each leaving away from the crossing: fine as they are.
LevelRecord Crossing() {
    LevelRecord level;
    // Both snakes reach the origin at their fifth point. The first path ends at x = 11 and the
    // second at y = 18, far enough for both ways out to leave the board.
    level.snakes = {SnakeOn(Points({-4, 0}, {1, 0}, 16), 5, 0, true),
                    SnakeOn(Points({0, -4}, {0, 1}, 23), 5, 1, true)};
    level.snakes[0].color = {0.38f, 0.63f, 0.95f, 1.0f};
    level.snakes[1].color = {0.96f, 0.45f, 0.40f, 1.0f};
    return level;
}

TEST(CheckLayout, FindsWhatAPlayerCouldMisread) {
    // The unspoiled level must have no findings, otherwise a match below could come from the
    // drawing and not from the spoiling.
    EXPECT_TRUE(game::puzzle::CheckLayout(Crossing()).ok());

    struct Fault {
        const char* what;
        // A plain function pointer, so the lambdas in the table cannot capture anything.
        void (*spoil)(LevelRecord&);
        // Matched as part of a reported fault, so rewording a message in the layout check means
        // changing it here too.
        const char* finding;
    };
    // In the last case, cutting the first path to 12 points ends it at x = -4 + 11 = 7, which is
    // still on the board.
    const Fault kFaults[] = {
        {"same priority", [](LevelRecord& l) { l.snakes[1].priority = 0; },
         "touch on the same priority"},
        {"same colour", [](LevelRecord& l) { l.snakes[1].color = l.snakes[0].color; },
         "touch in the same colour"},
        {"side by side",
         [](LevelRecord& l) {
             // Runs parallel to the first snake, 1.2 above it, so the two never cross but stay too
             // close along their whole length.
             l.snakes[1] = SnakeOn(Points({-4, 1.2f}, {1, 0}, 16), 5, 1, true);
         },
         "lie closer than a body's width"},
        {"outside the board",
         [](LevelRecord& l) {
             l.snakes[1] = SnakeOn(Points({0, 10}, {0, 1}, 10), 5, 1, true);
         },
         "lies outside the board"},
        {"way ends on the board", [](LevelRecord& l) { l.snakes[0].path.points.resize(12); },
         "way out ends on the board"},
    };
    for (const Fault& f : kFaults) {
        // A fresh copy for each case keeps one spoiling from carrying over into the next.
        LevelRecord level = Crossing();
        f.spoil(level);
        const game::puzzle::LayoutReport report = game::puzzle::CheckLayout(level);
        bool found = false;
        for (const std::string& fault : report.faults) {
            // One spoiling may break several rules at once, so other faults in the report are
            // accepted as long as the expected one is among them.
            found = found || fault.find(f.finding) != std::string::npos;
        }
        EXPECT_TRUE(found) << f.what;
    }
}

}  // namespace
