/*
 * Brings single test levels up in the gameplay scene and checks that LevelOnBoard agrees with the
 * level's record, the puzzle model and the live snakes. Each test calls Start once and then only
 * reads, so it sees the starting board before any tap. Snakes are addressed by build index, which
 * RecordIndexOf maps back to a position in the record's list.
 */
#include "game/levelplay/level_on_board.h"

#include <algorithm>
#include <set>

#include <gtest/gtest.h>

#include "game/puzzle/rules.h"
#include "game/snakes/snake.h"
#include "tests/game/checks/gameplay_fixture.h"

namespace {

using game::LevelOnBoard;

// The gameplay scene brought up on one level of a test catalogue, as a player would find it
// once the loading overlay has gone.
class LevelOnBoardTest : public testing_support::GameplayTest {
  protected:
    // The catalogue must be registered before PlayLevel can load from it. A fatal ASSERT needs a
    // void function, so a failure here is only recorded and null returned; callers must check the
    // pointer before using it.
    const LevelOnBoard* Start(const char* catalogue, bool boss, int number) {
        RegisterGame(catalogue);
        const LevelOnBoard* level = PlayLevel(boss, number);
        EXPECT_TRUE(level) << "the level did not come up";
        return level;
    }
};

TEST_F(LevelOnBoardTest, NamesItsLevelAndMatchesEveryLiveSnakeToItsRecord) {
    const LevelOnBoard* level = Start("knot_levels", false, 2);
    ASSERT_TRUE(level);
    EXPECT_EQ(level->title(), "Level 2");
    EXPECT_FALSE(level->boss());
    EXPECT_EQ(level->index(), 1);
    ASSERT_TRUE(level->record());
    ASSERT_TRUE(level->model()) << level->modelError();
    const int count = static_cast<int>(level->record()->snakes.size());
    EXPECT_EQ(level->totalSnakes(), count);
    ASSERT_EQ(level->builtCount(), count);
    EXPECT_EQ(level->Remaining(), level->model()->all());

    // Build order is the model's order, and each live snake is the record it names.
    std::set<int> listed;
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(i);
        const game::Snake* snake = level->snake(i);
        ASSERT_TRUE(snake);
        EXPECT_EQ(level->IndexOf(snake), i);
        const int record = level->RecordIndexOf(i);
        ASSERT_GE(record, 0);
        listed.insert(record);
        const auto& authored = level->record()->snakes[static_cast<std::size_t>(record)];
        EXPECT_EQ(snake->length, authored.length);
        EXPECT_EQ(snake->priority, authored.priority);
        // Build order runs from longest to shortest, and equal lengths may sit side by side.
        if (i > 0) {
            EXPECT_GE(level->snake(i - 1)->length, snake->length);
        }
    }
    // Two snakes naming the same record would collapse into one entry and leave the set smaller
    // than count.
    EXPECT_EQ(static_cast<int>(listed.size()), count);

    // What may leave is what the model frees, and the hint marks one of them.
    const std::vector<game::Snake*> free = level->MayLeave();
    // Gathered into a set of build indexes so that the order MayLeave lists them in does not
    // matter.
    game::puzzle::SnakeSet liveFree;
    for (const game::Snake* snake : free) {
        liveFree = liveFree.with(level->IndexOf(snake));
    }
    EXPECT_EQ(liveFree, game::puzzle::Free(*level->model(), level->Remaining()));
    ASSERT_FALSE(free.empty());
    EXPECT_NE(std::find(free.begin(), free.end(), level->HintTarget().snake), free.end());
}

TEST_F(LevelOnBoardTest, KnowsABossLevelsBudgetAndALevelsTraps) {
    const LevelOnBoard* boss = Start("knot_levels", true, 1);
    ASSERT_TRUE(boss);
    EXPECT_TRUE(boss->boss());
    EXPECT_EQ(boss->title(), "Boss Level 1");
    EXPECT_EQ(boss->totalMoves(), 5);
    EXPECT_TRUE(boss->traps().empty());
}

TEST_F(LevelOnBoardTest, HoldsTheLevelsTrapsInRecordOrder) {
    const LevelOnBoard* level = Start("puzzle_levels", false, 5);
    ASSERT_TRUE(level);
    ASSERT_EQ(level->traps().size(), 1u);
    // The fatal size check above keeps this index in range.
    EXPECT_TRUE(level->traps()[0]);
    EXPECT_EQ(level->TrapJawsNow().size(), 1u);
}

}  // namespace
