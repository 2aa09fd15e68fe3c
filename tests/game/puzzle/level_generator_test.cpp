/*
 * Feeds fixed targets and seeds to the level generator and measures what comes back a second time
 * with the layout check, the solver and the graders, instead of relying on the numbers the
 * generator reports. In the table test a record is laid out as a board, the board is solved, and
 * the solution is graded against the target, so each step needs the one before. Further tests
 * compare written level text, curvature and rising difficulty. The last one turns round and spoils
 * a sound hand-made layout one way at a time to see that the layout check names the fault.
 */
#include "game/puzzle/level_generator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "game/content/level_writer.h"
#include "game/puzzle/board.h"
#include "game/puzzle/rules.h"
#include "game/puzzle/solver.h"
#include "game/puzzle/trap_placer.h"
#include "tests/game/puzzle/puzzle_levels.h"

namespace {

using game::content::LevelRecord;
using game::puzzle::GeneratedLevel;
using game::puzzle::GenerateLevel;
using game::puzzle::LevelTarget;
using game::puzzle::TargetFor;
using testing_support::Points;
using testing_support::SnakeOn;

// Number and boss together choose the target; the seed only chooses which level is made for it.
struct GeneratorCase {
    std::uint64_t seed;
    int number;
    bool boss;
};

// A level of each twist: piles on a small board, decoys, long curves, a trap, walls shaping
// the board, far blockers, the mixed chapters, and a boss level.
const GeneratorCase kCases[] = {
    {11, 5, false},  {12, 26, false},  {13, 45, false},  {14, 66, false},
    {15, 87, false}, {16, 106, false}, {17, 146, false}, {18, 4, true},
};

class GeneratorTable : public testing::TestWithParam<GeneratorCase> {};

TEST_P(GeneratorTable, EveryLevelIsClearableReadableAndOnTarget) {
    const GeneratorCase& c = GetParam();
    const LevelTarget target = TargetFor(c.number, c.boss);
    const std::optional<GeneratedLevel> level = GenerateLevel(target, c.seed);
    ASSERT_TRUE(level.has_value());
    const LevelRecord& record = level->record;

    // Each fault becomes a failure of its own and the test runs on, so one run lists them all.
    for (const std::string& fault : game::puzzle::CheckLayout(record).faults) {
        ADD_FAILURE() << fault;
    }
    const std::optional<game::puzzle::Board> board = game::puzzle::Board::Build(record);
    ASSERT_TRUE(board.has_value());
    // A boss level is solved against its own move budget, so being cleared also means the taps fit
    // into totalMoves. The other levels are solved with no limit.
    const game::puzzle::Solution solution =
        game::puzzle::Solve(*board, c.boss ? std::optional<int>(record.totalMoves) : std::nullopt);
    EXPECT_TRUE(solution.cleared()) << solution.reason;
    const game::puzzle::Grade grade = game::puzzle::GradeBoard(*board, solution);
    const game::puzzle::ChoiceGrade choices =
        game::puzzle::GradeChoices(*board, {record.board.center, record.board.size});
    // The strict target, or the widened one of the later attempts.
    const LevelTarget aimed = level->attempt < game::puzzle::GeneratorOptions{}.strictAttempts
                                  ? target
                                  : game::puzzle::Widened(target);
    // Attempts are compared with a strict less-than, so an attempt equal to strictAttempts is
    // already held to the widened target. Comparing text instead of a flag lets a failure print
    // what was missed.
    EXPECT_EQ(game::puzzle::MissedTarget(grade, choices, aimed), "");
    // From here on the original target counts, whichever attempt succeeded: widening excuses no
    // change of board, trap, walls or snake lengths.
    EXPECT_EQ(record.board, target.board);
    EXPECT_EQ(record.traps.size(), target.trap ? 1u : 0u);
    // Checked both ways: an open silhouette must have no walls, and any other must have at least
    // one.
    EXPECT_EQ(record.walls.empty(), target.silhouette == game::puzzle::Silhouette::Open);
    for (const auto& snake : record.snakes) {
        EXPECT_GE(snake.length, target.minLength);
        EXPECT_LE(snake.length, target.maxLength);
    }
    if (target.trap) {
        // The fairness check works on pieces, not records, so every snake is converted first, in
        // record order.
        std::vector<game::puzzle::Piece> pieces;
        for (const auto& snake : record.snakes) {
            pieces.push_back(*game::puzzle::MakePiece(snake));
        }
        EXPECT_TRUE(game::puzzle::TrapFair(record.traps[0], pieces));
    }
    if (c.boss) {
        // The stored budget must be the one worked out from the fewest taps and the snake count
        // measured here, not merely one that is large enough.
        EXPECT_EQ(record.totalMoves, game::puzzle::BossBudget(grade.minTaps, grade.snakes));
    }
}

INSTANTIATE_TEST_SUITE_P(Chapters, GeneratorTable, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<GeneratorCase>& param) {
                             // The name is built without the seed, and names within a suite must
                             // be unique, so two rows may not share both number and boss.
                             return std::string(param.param.boss ? "boss" : "level") +
                                    std::to_string(param.param.number);
                         });

TEST(GenerateLevel, TheSameSeedMakesTheSameFileAndAnotherSeedAnother) {
    const LevelTarget target = TargetFor(9, false);
    const std::optional<GeneratedLevel> a = GenerateLevel(target, 21);
    const std::optional<GeneratedLevel> again = GenerateLevel(target, 21);
    const std::optional<GeneratedLevel> other = GenerateLevel(target, 22);
    ASSERT_TRUE(a && again && other);
    // Comparing the written text covers everything the writer puts out. The second run with seed
    // 21 would also show up state left behind by the first.
    EXPECT_EQ(game::content::LevelFileText(again->record), game::content::LevelFileText(a->record));
    EXPECT_NE(game::content::LevelFileText(other->record), game::content::LevelFileText(a->record));
}

// What a composed level looks like, against the scatter of straight sticks on four headings it
// replaces: mostly curved bodies of many lengths, heads pointing every way, snakes lying on one
// another.
TEST(GenerateLevel, ComposesCurvedTanglesHeadingEveryWay) {
    const std::optional<GeneratedLevel> level = GenerateLevel(TargetFor(152, false), 31);
    ASSERT_TRUE(level.has_value());
    const game::puzzle::Board board = *game::puzzle::Board::Build(level->record);
    EXPECT_LE(level->choices.straightShare, 0.5);
    int offAxis = 0;
    int lyingOnAnother = 0;
    // Both start beyond the expected lengths, so the first snake replaces them.
    int shortest = 1000;
    int longest = 0;
    for (int s = 0; s < board.size(); ++s) {
        const auto& way = board.snake(s).way;
        // One direction for the whole way out, from where its first stretch begins to where its
        // last one ends.
        const engine::Vec2 d = glm::normalize(way.back().to - way.front().from);
        const float axis = std::max(std::abs(d.x), std::abs(d.y));
        // For a unit vector the larger component is the cosine of the angle to the nearest axis.
        // The limit is cos 10°, about 0.985: a heading of (0.6, 0.8) gives 0.8 and counts as off
        // axis, while one 5° off gives 0.996 and does not.
        offAxis += axis < std::cos(10.0f * 3.14159265f / 180.0f) ? 1 : 0;
        lyingOnAnother += board.lyingOn(s).empty() ? 0 : 1;
        shortest = std::min(shortest, board.snake(s).length);
        longest = std::max(longest, board.snake(s).length);
    }
    // Whole-number division rounds the demand down: a board of 20 snakes needs 6 off axis and 5
    // lying on another.
    EXPECT_GE(offAxis, board.size() / 3);
    EXPECT_GE(lyingOnAnother, board.size() / 4);
    EXPECT_GE(longest - shortest, 6);
}

// Small catalogues with seeds of their own: a level from the middle of the decoy, wall and deep
// chapters. Each lies in its chapter's band, and the refused taps of a careless player and the
// covered board rise from band to band as on the shipped catalogue.
TEST(GenerateLevel, FreshSeedsGiveTheSameCurveShape) {
    for (const std::uint64_t seed : {2027u, 31337u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::vector<double> waste;
        std::vector<double> coverage;
        // The order matters, since the comparisons after the loop read entries 0, 1 and 2 as
        // levels 31, 92 and 151.
        for (const int number : {31, 92, 151}) {
            const LevelTarget target = TargetFor(number, false);
            // The rise is claimed for ordinary levels only, so a number whose target is a breather
            // would not belong in this list.
            ASSERT_FALSE(target.breather) << number;
            const std::optional<GeneratedLevel> level =
                GenerateLevel(target, game::puzzle::LevelSeed(seed, number, false));
            // Stopping here also keeps the later indexing valid, which needs all three entries.
            ASSERT_TRUE(level.has_value()) << number;
            const game::puzzle::DifficultyBand band = game::puzzle::BandFor(number);
            EXPECT_GE(level->grade.snakes, band.minSnakes) << number;
            EXPECT_LE(level->grade.snakes, band.maxSnakes) << number;
            EXPECT_GE(level->choices.naiveWaste, band.minWaste) << number;
            EXPECT_LE(level->choices.naiveWaste, band.maxWaste) << number;
            waste.push_back(level->choices.naiveWaste);
            coverage.push_back(level->choices.coverage);
        }
        EXPECT_LT(waste[0], waste[1]);
        EXPECT_LT(waste[1], waste[2]);
        EXPECT_GT(waste[2] - waste[0], 0.2);
        // Coverage is compared only between the ends; the middle level may fall anywhere.
        EXPECT_LT(coverage[0], coverage[2]);
    }
}

// The layout rules catch what would confuse a player. Two snakes crossing at the origin, the
// second on top, each leaving away from the crossing: fine as they are.
LevelRecord Crossing() {
    LevelRecord level;
    level.snakes = {SnakeOn(Points({-4, 0}, {1, 0}, 16), 5, 0, true),
                    SnakeOn(Points({0, -4}, {0, 1}, 23), 5, 1, true)};
    // The colours differ, as do priorities 0 and 1, because touching snakes that share either are
    // a fault. The paths run on to 11 across and 18 up; cut to 12 points, the first would end at
    // 7, still on the board.
    level.snakes[0].color = {0.38f, 0.63f, 0.95f, 1.0f};
    level.snakes[1].color = {0.96f, 0.45f, 0.40f, 1.0f};
    return level;
}

TEST(CheckLayout, FindsWhatAPlayerCouldMisread) {
    // The unspoiled layout has to pass first, or the findings below could not be put down to the
    // spoiling.
    EXPECT_TRUE(game::puzzle::CheckLayout(Crossing()).ok());

    // One row: a change made to a fresh crossing, and a piece of the fault text it must bring out.
    struct Fault {
        const char* what;
        void (*spoil)(LevelRecord&);
        const char* finding;
    };
    const Fault kFaults[] = {
        {"same priority", [](LevelRecord& l) { l.snakes[1].priority = 0; },
         "touch on the same priority"},
        {"same colour", [](LevelRecord& l) { l.snakes[1].color = l.snakes[0].color; },
         "touch in the same colour"},
        {"side by side",
         [](LevelRecord& l) {
             // Runs parallel to the first snake, 1.2 units away, instead of crossing it.
             l.snakes[1] = SnakeOn(Points({-4, 1.2f}, {1, 0}, 16), 5, 1, true);
         },
         "lie closer than a body's width"},
        {"outside the board",
         [](LevelRecord& l) {
             l.snakes[1] = SnakeOn(Points({0, 10}, {0, 1}, 10), 5, 1, true);
         },
         "lies outside the board"},
        {"outside a small board",
         [](LevelRecord& l) {
             // Here the snakes stay put and the board shrinks under them.
             l.board.size = {6.0f, 6.0f};
         },
         "lies outside the board"},
        {"way ends on the board", [](LevelRecord& l) { l.snakes[0].path.points.resize(12); },
         "way out ends on the board"},
        {"wall on a way",
         [](LevelRecord& l) {
             // Stands on the first snake's line at x = 8, ahead of its body but before its path
             // ends at 11.
             l.walls.push_back({{8.0f, 0.0f}, {1.0f, 1.0f}});
         },
         "is in a snake's way"},
        // A tap the moment the jaws leave would meet them, two units ahead of the head.
        {"trap just ahead of a head",
         [](LevelRecord& l) {
             l.traps.push_back({1.4f, {{5.0f, -5.5f}, {5.0f, -3.0f}, {5.0f, 0.0f}}});
         },
         "snake 0's way out 2.0 units ahead of its head"},
    };
    for (const Fault& f : kFaults) {
        // Built anew for each row, so no change carries over into the next.
        LevelRecord level = Crossing();
        f.spoil(level);
        const game::puzzle::LayoutReport report = game::puzzle::CheckLayout(level);
        bool found = false;
        std::string all;
        for (const std::string& fault : report.faults) {
            // One matching fault is enough, as a change may break several rules at once. The full
            // list is kept only for the failure message.
            found = found || fault.find(f.finding) != std::string::npos;
            all += fault + "; ";
        }
        EXPECT_TRUE(found) << f.what << ": " << all;
    }
}

}  // namespace
