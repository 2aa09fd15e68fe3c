#pragma once

#include <string>

namespace game {

// Boss level k comes after normal level 10k.
inline constexpr int kLevelsPerBoss = 10;

// The saved progress numbers, both counted from 1: the next normal level and the next boss
// level.
struct SavedProgress {
    int level = 1;
    int boss = 1;

    bool operator==(const SavedProgress&) const = default;
};

// The level that level start plays.
struct LevelChoice {
    bool boss = false;
    // Index into the normal levels, within the list whichever kind plays.
    int levelIndex = 0;
    // Index into the boss levels; within the list only when a boss level plays.
    int bossIndex = 0;

    bool operator==(const LevelChoice&) const = default;
};

// Boss k plays when the saved level is 10k + 1 and the saved boss is k, so after levels 10,
// 20, 30... the boss comes before the next normal level. A number beyond its list plays the
// first of it, and so does a number below 1, which progress never writes but a damaged store
// may hold. Both counts must be at least 1.
LevelChoice ChooseLevel(SavedProgress saved, int levelCount, int bossCount);

// What the level is called on screen: "Level 37", "Boss Level 3".
std::string LevelTitle(LevelChoice choice);

// The progress a completion of `played` saves. It starts from the level on the board, not from
// the saved numbers, so progress follows what was played even where level start wrapped.
// Finishing the last boss starts the game over; finishing the last normal level does so only
// once no boss level is left.
SavedProgress AfterCompletion(LevelChoice played, SavedProgress saved, int levelCount,
                              int bossCount);

// The progress a watched skip saves. Skipping steps on from the saved numbers, and wraps each
// list on its own.
SavedProgress AfterSkip(bool boss, SavedProgress saved, int levelCount, int bossCount);

// The saved numbers under which level start plays normal level `number`, or boss level
// `number`, counted from 1 as the titles count.
SavedProgress ProgressFor(bool boss, int number);

// The normal level at which the one-time trap hint shows (Level 11, the first after boss 1),
// as the level manager's index.
inline constexpr int kTrapHintLevelIndex = kLevelsPerBoss;

}  // namespace game
