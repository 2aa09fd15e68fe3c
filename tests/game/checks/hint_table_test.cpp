#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/automation/snake_tap.h"
#include "game/levelplay/level_on_board.h"
#include "game/levelplay/snake_tangle_manager.h"
#include "game/snakes/snake.h"
#include "game/snakes/snake_rules.h"
#include "tests/game/checks/gameplay_fixture.h"

namespace {

using game::LevelOnBoard;
using game::puzzle::HintReason;

// One board of a test catalogue, the taps a player made on it first (build indexes, each played
// until the board rests again), and what the hint must then mark.
struct HintCase {
    const char* name;
    const char* catalogue;
    bool boss;
    int number;
    std::vector<int> tapsFirst;
    int hinted;  // -1: any snake, as long as it helps
    HintReason reason;
};

// hint_levels 1: snake 0 lies under snake 1, whose body lies across snake 2's way.
// slide_levels 1 (and boss 1): snake 1 is free, snake 2 waits for it, snake 0 waits for snake 2
// and slides up to it, its body coming to rest across snake 1's way. slide_levels 2: a pile,
// snake 0 under snakes 1 and 2. knot_levels 1: a decoy, snake 4, slides up against its blocker.
const HintCase kCases[] = {
    {"free_snake", "hint_levels", false, 1, {}, 1, HintReason::Leaves},
    {"pile_after_a_shake", "slide_levels", false, 2, {0}, 1, HintReason::Leaves},
    {"decoy_slid_against_its_blocker", "knot_levels", false, 1, {4}, -1, HintReason::Leaves},
    {"slid_across_another_way", "slide_levels", false, 1, {0}, 0, HintReason::BacksOff},
    {"boss_level", "slide_levels", true, 1, {0}, 0, HintReason::BacksOff},
};

class HintTable : public testing_support::GameplayTest,
                  public testing::WithParamInterface<HintCase> {
  protected:
    // Until no snake slides, shakes or leaves, for at most five seconds.
    bool Rest() {
        for (int frame = 0; frame < 300; ++frame) {
            Frames(1);
            const LevelOnBoard* level = Level();
            bool busy = false;
            for (const game::Snake* s :
                 level ? level->SnakesInScene() : std::vector<game::Snake*>{}) {
                busy = busy || game::IsBusy(*s);
            }
            if (level && !busy) {
                return true;
            }
        }
        return false;
    }
    void TapOn(const game::Snake& snake) {
        ASSERT_TRUE(game::QueueTapOn(engine_, snake)) << snake.object().name();
        Frames(1);
    }
};

TEST_P(HintTable, TheHintMarksASnakeWhoseTapHelps) {
    const HintCase& c = GetParam();
    RegisterGame(c.catalogue);
    ASSERT_TRUE(PlayLevel(c.boss, c.number));
    ASSERT_TRUE(Rest());
    for (int tap : c.tapsFirst) {
        game::Snake* snake = Level()->snake(tap);
        ASSERT_TRUE(snake);
        TapOn(*snake);
        ASSERT_TRUE(Rest());
    }
    const LevelOnBoard& level = *Level();
    const int movesBefore = game::SnakeTangleManager::Instance->state().movesLeft;
    const LevelOnBoard::Hint hint = level.HintTarget();
    ASSERT_TRUE(hint.snake) << "the hint shows nothing while snakes remain";
    if (c.hinted >= 0) {
        EXPECT_EQ(level.IndexOf(hint.snake), c.hinted);
    }
    EXPECT_EQ(hint.reason, c.reason) << game::puzzle::HintReasonName(hint.reason);

    const engine::Ref<game::Snake> marked = hint.snake->refAs<game::Snake>();
    TapOn(*hint.snake);
    if (c.reason == HintReason::Leaves) {
        EXPECT_TRUE(marked && marked->isExit);
    } else {
        EXPECT_LT(marked->input, 0.0f);
        ASSERT_TRUE(Rest());
        EXPECT_EQ(marked->awayFromHome(), 0.0);
        EXPECT_FALSE(level.MayLeave().empty());
    }
    if (c.boss) {
        EXPECT_EQ(game::SnakeTangleManager::Instance->state().movesLeft, movesBefore - 1);
    }
}

std::string CaseName(const testing::TestParamInfo<HintCase>& row) {
    return row.param.name;
}

INSTANTIATE_TEST_SUITE_P(Boards, HintTable, testing::ValuesIn(kCases), CaseName);

}  // namespace
