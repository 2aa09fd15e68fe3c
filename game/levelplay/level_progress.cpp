/*
 * Turns saved numbers, counted from 1, into list indexes, counted from 0, and works out what to
 * save next. ChooseLevel picks what plays, and AfterCompletion or AfterSkip advances the save.
 * Nothing is stored here; callers pass the progress in and get a new one back.
 */
#include "game/levelplay/level_progress.h"

#include <algorithm>

namespace game {

LevelChoice ChooseLevel(SavedProgress saved, int levelCount, int bossCount) {
    const int level = std::max(saved.level, 1);
    const int boss = std::max(saved.boss, 1);
    LevelChoice choice;
    // If kLevelsPerBoss were 5, saved level 6 with boss 1 plays the boss, as 6 / 5 is 1 and 5 % 5
    // is 0. Winning makes boss 2, which no longer matches, so level 6 itself follows.
    choice.boss = boss == level / kLevelsPerBoss && (level - 1) % kLevelsPerBoss == 0;
    choice.levelIndex = level - 1 >= levelCount ? 0 : level - 1;
    choice.bossIndex = boss - 1;
    if (choice.boss && choice.bossIndex >= bossCount) {
        choice.bossIndex = 0;
    }
    return choice;
}

std::string LevelTitle(LevelChoice choice) {
    return choice.boss ? "Boss Level " + std::to_string(choice.bossIndex + 1)
                       : "Level " + std::to_string(choice.levelIndex + 1);
}

SavedProgress AfterCompletion(LevelChoice played, SavedProgress saved, int levelCount,
                              int bossCount) {
    SavedProgress next = saved;
    if (played.boss) {
        // One step turns the index into a number and one moves on: index 0 saves 2. Past the last
        // boss, both numbers restart at 1.
        next.boss = played.bossIndex + 2;
        if (next.boss > bossCount) {
            next = {1, 1};
        }
    } else {
        next.level = played.levelIndex + 2;
        // While bosses remain, the level number may stand one past the end, so that a boss due
        // there can still be chosen.
        if (next.level > levelCount && saved.boss > bossCount) {
            next.level = 1;
        }
    }
    return next;
}

SavedProgress AfterSkip(bool boss, SavedProgress saved, int levelCount, int bossCount) {
    // From the number that played: one below 1 played as 1.
    SavedProgress next = saved;
    // A skip advances and wraps only its own number; the other stays as saved.
    if (boss) {
        const int played = std::max(saved.boss, 1);
        next.boss = played < bossCount ? played + 1 : 1;
    } else {
        const int played = std::max(saved.level, 1);
        next.level = played < levelCount ? played + 1 : 1;
    }
    return next;
}

SavedProgress ProgressFor(bool boss, int number) {
    if (boss) {
        return {kLevelsPerBoss * number + 1, number};
    }
    // The boss number is set past the one due here, so ChooseLevel picks the level itself: with 5
    // per boss, level 6 gives boss 2.
    return {number, number / kLevelsPerBoss + 1};
}

}  // namespace game
