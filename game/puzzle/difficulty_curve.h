#pragma once

namespace game::puzzle {

// What one level of the catalogue should ask of the player. Chains count snakes: a chain of 3 is
// a snake that waits for one that waits for another.
struct LevelTarget {
    int number = 1;  // 1-based within its list
    bool boss = false;
    int snakes = 1;  // what the generator aims for
    int minSnakes = 1;
    int maxSnakes = 1;
    int chain = 1;
    int minChain = 1;
    int maxChain = 1;
    int minDecoys = 0;
    bool trap = false;
    bool walls = false;
    bool breather = false;  // an easier level between harder ones
    int budgetSlack = 0;    // boss levels: moves beyond the fewest taps
};

// A stretch of the catalogue: the range every level in it keeps, and the target the curve runs
// through, from the band's first level to its last. Each band starts its target where the one
// before ended, so the curve rises steadily across the bands while their ranges overlap.
struct DifficultyBand {
    int firstLevel = 1;
    int lastLevel = 1;
    int minSnakes = 1;
    int maxSnakes = 1;
    int minChain = 1;
    int maxChain = 1;
    int snakesFrom = 1;
    int snakesTo = 1;
    int chainFrom = 1;
    int chainTo = 1;
};

inline constexpr int kNormalLevels = 200;
inline constexpr int kBossLevels = 20;

// The bands of the catalogue, in play order; the last one covers every level beyond it too.
const DifficultyBand& BandFor(int number);

// The target of normal level `number` or of boss level `number` (played after level 10 × number).
LevelTarget TargetFor(int number, bool boss);

// Boss levels leave less room to spare as they go: 3 moves at the first, 1 at the twentieth.
int BossBudgetSlack(int bossNumber);

}  // namespace game::puzzle
