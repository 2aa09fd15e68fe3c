#include "game/levelplay/level_outcome.h"

#include <string>

#include <gtest/gtest.h>

namespace {

using game::LevelEnd;
using game::LevelOutcome;

// A level of `snakes` snakes and `moves` moves, and what the board reports, in order: 'o' a
// snake out, 'm' a move spent, 'c' the look a moment after it whether the moves ran out, 't' a
// trap's catch. `decided` marks, report by report, the one that ended the level ('x').
struct OutcomeCase {
    const char* name;
    int snakes;
    int moves;
    const char* reports;
    const char* decided;
    LevelEnd end;
    int exits;
    int movesLeft;
    bool levelFailed;
};

class LevelOutcomeTable : public testing::TestWithParam<OutcomeCase> {};

TEST_P(LevelOutcomeTable, EndsTheLevelOnceAndForTheRightReport) {
    const OutcomeCase& c = GetParam();
    LevelOutcome outcome;
    outcome.StartLevel(c.snakes, c.moves);
    outcome.Reset();
    std::string decided;
    for (const char* r = c.reports; *r; ++r) {
        bool ended = false;
        switch (*r) {
            case 'o':
                ended = outcome.SnakeOut();
                break;
            case 'm':
                outcome.MoveSpent();
                break;
            case 'c':
                ended = outcome.OutOfMoves();
                break;
            case 't':
                ended = outcome.Caught();
                break;
            default:
                FAIL() << "no report '" << *r << "'";
        }
        decided += ended ? 'x' : '.';
    }
    EXPECT_EQ(decided, c.decided);
    EXPECT_EQ(outcome.end(), c.end);
    EXPECT_EQ(outcome.snakeExits(), c.exits);
    EXPECT_EQ(outcome.movesLeft(), c.movesLeft);
    EXPECT_EQ(outcome.levelFailed(), c.levelFailed);
}

INSTANTIATE_TEST_SUITE_P(
    Levelplay, LevelOutcomeTable,
    testing::Values(
        OutcomeCase{"last_snake_out_wins", 3, 0, "ooo", "..x", LevelEnd::Won, 3, 0, false},
        // A tap on a boss level counts its exit before it spends its move.
        OutcomeCase{"freeing_move_fails_nothing", 2, 2, "omcomc", "....x.", LevelEnd::Won, 2, 0,
                    false},
        OutcomeCase{"out_of_moves_with_snakes_left", 2, 2, "omcmc", "....x", LevelEnd::Failed, 1, 0,
                    false},
        OutcomeCase{"moves_never_below_none", 1, 1, "mmmc", "...x", LevelEnd::Failed, 0, 0, false},
        OutcomeCase{"caught", 2, 0, "ot", ".x", LevelEnd::Failed, 1, 0, true},
        // The first outcome holds: exits after a catch count and win nothing, catches after a
        // win or a second catch change nothing.
        OutcomeCase{"exit_after_a_catch", 2, 0, "too", "x..", LevelEnd::Failed, 2, 0, true},
        OutcomeCase{"catch_after_the_win", 1, 0, "ott", "x..", LevelEnd::Won, 1, 0, false},
        OutcomeCase{"out_of_moves_then_caught", 2, 1, "mct", ".x.", LevelEnd::Failed, 0, 0, false}),
    [](const testing::TestParamInfo<OutcomeCase>& p) { return std::string(p.param.name); });

TEST(LevelOutcome, PaysThirtyASnakeOnceAndBanksOnlyWhatIsUnpaid) {
    LevelOutcome outcome;
    outcome.StartLevel(5, 0);
    outcome.Reset();
    EXPECT_EQ(outcome.SetReward(), 150);
    EXPECT_EQ(outcome.Bank(), 150);  // with the saved advance
    EXPECT_EQ(outcome.Bank(), 0);    // the payout after it adds nothing more
    outcome.DoubleReward();          // the rewarded interstitial's reward, after the close
    EXPECT_EQ(outcome.rewardAmount(), 300);
    EXPECT_EQ(outcome.Bank(), 150);
    // The multiply pays the multiplied reward on top of what was paid.
    EXPECT_EQ(outcome.MultiplyReward(2), 600);
    EXPECT_EQ(outcome.Bank(), 0);
    // A multiplier still 0 makes the reward nothing and pays nothing.
    EXPECT_EQ(outcome.MultiplyReward(0), 0);
    // The next level starts with nothing to pay and open.
    outcome.StartLevel(2, 4);
    outcome.Reset();
    EXPECT_EQ(outcome.rewardAmount(), 0);
    EXPECT_EQ(outcome.Bank(), 0);
    EXPECT_EQ(outcome.end(), LevelEnd::Open);
    EXPECT_EQ(outcome.movesLeft(), 4);
}

TEST(LevelOutcome, ARewardPaidElsewhereIsShownAndOnlyItsBonusesPaid) {
    LevelOutcome outcome;
    outcome.StartLevel(4, 0);
    outcome.Reset();
    outcome.SetPaidReward(170);
    EXPECT_EQ(outcome.rewardAmount(), 170);
    EXPECT_EQ(outcome.Bank(), 0);
    outcome.DoubleReward();
    EXPECT_EQ(outcome.Bank(), 170);
    // Nothing to pay at all (a test play of the editor) stays nothing, doubled or not.
    outcome.Reset();
    outcome.SetPaidReward(0);
    outcome.DoubleReward();
    EXPECT_EQ(outcome.Bank(), 0);
}

// Stars by refused taps, with thresholds from the refused taps a careless player can expect.
TEST(LevelStars, ThresholdsFromTheCarelessPlayerAndTheHintsCap) {
    struct Case {
        double careless;
        int three;
        int two;
    };
    // Three stars for a clean clear or one slip in four of the careless player's, two for doing
    // better than a careless player, and always a slip more for each star lost.
    const Case kCases[] = {{0.0, 0, 1}, {1.0, 0, 1}, {3.6, 0, 4}, {4.0, 1, 4}, {12.5, 3, 13}};
    for (const Case& c : kCases) {
        const game::StarThresholds t = game::StarThresholds::For(c.careless);
        EXPECT_EQ(t.threeStars, c.three) << c.careless;
        EXPECT_EQ(t.twoStars, c.two) << c.careless;
    }
    const game::StarThresholds t = game::StarThresholds::For(4.0);
    EXPECT_EQ(game::StarsFor(t, 0, false), 3);
    EXPECT_EQ(game::StarsFor(t, 1, false), 3);
    EXPECT_EQ(game::StarsFor(t, 2, false), 2);
    EXPECT_EQ(game::StarsFor(t, 4, false), 2);
    EXPECT_EQ(game::StarsFor(t, 5, false), 1);
    EXPECT_EQ(game::StarsFor(t, 0, true), 2);
    EXPECT_EQ(game::StarsFor(t, 9, true), 1);
}

// The outcome counts the level's refused taps and hint and pays the stars when the last snake
// leaves; a new level's counters start again from none.
TEST(LevelStars, PaidWhenTheLevelIsWonAndClearedForTheNext) {
    LevelOutcome outcome;
    outcome.StartLevel(2, 0);
    outcome.SetStarThresholds(game::StarThresholds::For(1.0));
    outcome.TapRefused();
    EXPECT_FALSE(outcome.SnakeOut());
    EXPECT_EQ(outcome.stars(), 0);
    EXPECT_TRUE(outcome.SnakeOut());
    EXPECT_EQ(outcome.stars(), 2);
    // The next level is started behind the panel: the stars shown stay those of the level won.
    outcome.StartLevel(3, 0);
    EXPECT_EQ(outcome.stars(), 2);
    outcome.Reset();
    EXPECT_EQ(outcome.stars(), 0);
    EXPECT_EQ(outcome.refusedTaps(), 0);
    outcome.HintUsed();
    outcome.SnakeOut();
    outcome.SnakeOut();
    EXPECT_TRUE(outcome.SnakeOut());
    EXPECT_EQ(outcome.stars(), 2);
    // A lost level pays none, even if its last snake leaves afterwards.
    outcome.Reset();
    outcome.StartLevel(1, 0);
    EXPECT_TRUE(outcome.Caught());
    EXPECT_FALSE(outcome.SnakeOut());
    EXPECT_EQ(outcome.stars(), 0);
}

}  // namespace
