#pragma once

#include "game/content/level_content.h"
#include "game/puzzle/chapters.h"

namespace game::puzzle {

// How the walls of a board shape its outline.
enum class Silhouette {
    Open,     // the plain rectangle
    Corners,  // two opposite corners cut off
    Notch,    // a block reaching in from one side
    Pillar,   // a block in the middle
    Waist,    // blocks reaching in from both sides
};

// The boards levels are laid on, from the first chapter's small one to the whole field.
inline const content::BoardRecord kSmallBoard{{0.0f, -0.6f}, {11.6f, 14.8f}};
inline const content::BoardRecord kMediumBoard{{0.0f, -0.6f}, {14.4f, 18.0f}};
inline const content::BoardRecord kLargeBoard{};

// What one level of the catalogue should ask of the player. Chains count snakes: a chain of 3 is
// a snake that waits for one that waits for another. Waste is `naiveWaste`: the refused taps per
// snake of a player tapping at random among the snakes on top.
struct LevelTarget {
    int number = 1;  // 1-based within its list
    bool boss = false;
    Chapter chapter;
    bool breather = false;  // an easier level between harder ones
    int snakes = 1;         // what the generator aims for
    int minSnakes = 1;
    int maxSnakes = 1;
    int minChain = 1;
    int maxChain = 1;
    int minDecoys = 0;
    int minFarBlockers = 0;
    double waste = 0.0;
    double minWaste = 0.0;
    double maxWaste = 0.0;
    double maxStraightShare = 1.0;
    double minCoverage = 0.0;
    int minLength = 4;  // snake lengths, control points beyond the template
    int maxLength = 8;
    double longShare = 0.0;    // how many snakes the generator makes long (half the range or more)
    double anchorShare = 0.6;  // how many snakes it lays across others rather than anywhere
    double wayAnchorShare = 0.3;  // of those, how many across another's way out
    content::BoardRecord board;
    Silhouette silhouette = Silhouette::Open;
    bool trap = false;
};

inline constexpr int kNormalLevels = 200;
inline constexpr int kBossLevels = 20;

// The target of normal level `number` or of boss level `number` (played after level 10 × number).
LevelTarget TargetFor(int number, bool boss);

// A chapter's ranges as its levels' targets span them: what a level must have to fit there.
struct DifficultyBand {
    int firstLevel = 1;
    int lastLevel = 1;
    int minSnakes = 1;
    int maxSnakes = 1;
    int minChain = 1;
    int maxChain = 1;
    double minWaste = 0.0;
    double maxWaste = 0.0;
};

// The band (the chapter) of normal level `number`.
DifficultyBand BandFor(int number);

// Boss levels: the fewest taps and about a tenth of the snakes to spare, at least one move.
int BossBudget(int minTaps, int snakes);

}  // namespace game::puzzle
