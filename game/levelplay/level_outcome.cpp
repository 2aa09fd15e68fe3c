/*
 * Keeps one level's counters and reward, and lets the level end only once. SnakeOut, OutOfMoves
 * and Caught all close it through End, which refuses a second ending until Reset opens the level
 * again.
 */
#include "game/levelplay/level_outcome.h"

#include <algorithm>

namespace game {

void LevelOutcome::StartLevel(int totalSnakes, int totalMoves) {
    totalSnakes_ = totalSnakes;
    movesLeft_ = totalMoves;
}

// The totals, moves left and star thresholds are not touched here.
void LevelOutcome::Reset() {
    snakeExits_ = 0;
    levelFailed_ = false;
    end_ = LevelEnd::Open;
    rewardAmount_ = 0;
    rewardPaid_ = 0;
    refusedTaps_ = 0;
    hintUsed_ = false;
    stars_ = 0;
}

bool LevelOutcome::End(LevelEnd end) {
    if (end_ != LevelEnd::Open) {
        return false;
    }
    end_ = end;
    return true;
}

bool LevelOutcome::SnakeOut() {
    ++snakeExits_;
    if (snakeExits_ < totalSnakes_ || !End(LevelEnd::Won)) {
        return false;
    }
    stars_ = StarsFor(starThresholds_, refusedTaps_, hintUsed_);
    return true;
}

void LevelOutcome::MoveSpent() {
    movesLeft_ = std::max(movesLeft_ - 1, 0);
}

bool LevelOutcome::OutOfMoves() {
    // End stands last because calling it closes the level.
    return movesLeft_ <= 0 && snakeExits_ < totalSnakes_ && End(LevelEnd::Failed);
}

bool LevelOutcome::Caught() {
    if (!End(LevelEnd::Failed)) {
        return false;
    }
    levelFailed_ = true;
    return true;
}

int LevelOutcome::SetReward() {
    rewardAmount_ = totalSnakes_ * kCoinsPerSnake;
    return rewardAmount_;
}

void LevelOutcome::SetPaidReward(int amount) {
    rewardAmount_ = amount;
    rewardPaid_ = amount;
}

void LevelOutcome::DoubleReward() {
    rewardAmount_ *= 2;
}

// With 150 shown and banked, a multiplier of 3 returns the full 450, and Bank then yields 0.
int LevelOutcome::MultiplyReward(int multiplier) {
    rewardAmount_ *= multiplier;
    rewardPaid_ = rewardAmount_;
    return rewardAmount_;
}

int LevelOutcome::Bank() {
    // If 150 was banked and then doubled to 300, this pays the other 150.
    const int unpaid = rewardAmount_ - rewardPaid_;
    rewardPaid_ = rewardAmount_;
    return unpaid;
}

}  // namespace game
