#pragma once

namespace game::puzzle {

// The twist a chapter teaches with its first level and then keeps using.
enum class Twist {
    Piles,        // snakes lying on one another
    Decoys,       // a snake on top whose way out is blocked
    LongCurves,   // long bodies bending through the board
    Traps,        // a trap walking across a way out
    Walls,        // walls shaping the board and standing in a slide's way
    FarBlockers,  // what blocks a snake lies far along its way, not on it
    Mixed,        // all of them
};

// Twenty levels in a row of one twist, after which comes the next chapter.
struct Chapter {
    int number = 1;  // counted from 1
    int firstLevel = 1;
    int lastLevel = 20;
    const char* name = "";
    Twist twist = Twist::Piles;
};

inline constexpr int kChapterLevels = 20;

// The chapter normal level `level` belongs to. Levels past the last named chapter go on in
// chapters of twenty with the last chapter's name and twist.
Chapter ChapterOf(int level);

// How far into its chapter the player is before playing `level`: 0 at its first level.
inline int LevelsIntoChapter(int level) {
    return level < 1 ? 0 : (level - 1) % kChapterLevels;
}

}  // namespace game::puzzle
