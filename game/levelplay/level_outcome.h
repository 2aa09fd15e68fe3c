#pragma once

#include "game/levelplay/level_stars.h"

namespace game {

// How the level on the board ended, if it has.
enum class LevelEnd { Open, Won, Failed };

// The level manager's decisions on what the board reports, apart from everything they set off
// (panels, sounds, sequences, saved progress): a snake out, a move spent, out of moves, caught by
// a trap, the level ending once, and the reward with what of it is banked. Level start sets the
// totals; the counters are cleared for each level the way the manager's reset clears them.
class LevelOutcome {
  public:
    // What a won level pays for each of its snakes.
    static constexpr int kCoinsPerSnake = 30;

    // Level start: the snakes to clear and, on a boss level, the move budget.
    void StartLevel(int totalSnakes, int totalMoves);
    // A new level's counters: no exit, no failure, the level open and no reward.
    void Reset();

    int totalSnakes() const { return totalSnakes_; }
    int snakeExits() const { return snakeExits_; }
    int movesLeft() const { return movesLeft_; }
    // A trap caught a snake of this level.
    bool levelFailed() const { return levelFailed_; }
    LevelEnd end() const { return end_; }

    // A snake committed to leave. True when it is the last one and so wins the level: a level
    // ends once, so the exit that follows a failure is counted and wins nothing.
    bool SnakeOut();
    // A boss level's accepted tap: a move spent, never below none.
    void MoveSpent();
    // A moment after a move was spent: true when no move is left while a snake remains, which
    // fails the level. The tap that frees the last snake has counted its exit by then, so the
    // move it spent fails nothing.
    bool OutOfMoves();
    // A trap caught a snake. True when that fails the level; a catch once the level has ended
    // changes nothing.
    bool Caught();

    int rewardAmount() const { return rewardAmount_; }
    // The completion's reward, for every snake of the level.
    int SetReward();
    // A reward settled outside the level (the daily puzzle pays its own, with its record):
    // `amount` is shown and counts as paid already.
    void SetPaidReward(int amount);
    // The rewarded interstitial after the completion was watched: twice the reward.
    void DoubleReward();
    // The rewarded multiply: the reward times `multiplier`, all of it paid on top of what was
    // paid already. Returns the coins it pays.
    int MultiplyReward(int multiplier);
    // The part of the reward not yet paid into the player's coins, counted as paid from now on.
    int Bank();

    // Stars. Level start sets what the level on the board pays them for (from its grading); a
    // new level's counters clear the taps refused and the hint.
    void SetStarThresholds(StarThresholds thresholds) { starThresholds_ = thresholds; }
    // A tap refused: on a snake lying under another, or on top with its way out blocked.
    void TapRefused() { ++refusedTaps_; }
    // The hint marked a snake in this level.
    void HintUsed() { hintUsed_ = true; }
    int refusedTaps() const { return refusedTaps_; }
    bool hintUsed() const { return hintUsed_; }
    // What the level just won pays: 0 until a level is won, and again for the next level.
    int stars() const { return stars_; }

  private:
    bool End(LevelEnd end);

    int totalSnakes_ = 0;
    int snakeExits_ = 0;
    int movesLeft_ = 0;
    bool levelFailed_ = false;
    LevelEnd end_ = LevelEnd::Open;
    int rewardAmount_ = 0;
    int rewardPaid_ = 0;
    StarThresholds starThresholds_;
    int refusedTaps_ = 0;
    bool hintUsed_ = false;
    int stars_ = 0;
};

}  // namespace game
