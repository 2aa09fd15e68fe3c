#include "game/puzzle/difficulty_curve.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace game::puzzle {
namespace {

constexpr std::array<DifficultyBand, 5> kBands{{
    // levels     snakes   chain  target snakes, chain
    {1, 3, 1, 3, 1, 3, 1, 3, 1, 3},          // teaching: one snake, two, one under another
    {4, 20, 4, 8, 1, 2, 4, 8, 1, 2},         // gentle
    {21, 60, 8, 14, 3, 4, 8, 13, 3, 4},      // first real chains, decoys are common
    {61, 120, 12, 20, 4, 6, 13, 19, 4, 6},   //
    {121, 200, 16, 28, 5, 8, 19, 27, 6, 8},  // crowded boards with few free snakes at a time
}};

// Every seventh level (not the first few of a band) gives the player a breather.
bool IsBreather(int number, const DifficultyBand& band) {
    return number >= band.firstLevel + 3 && number % 7 == 0;
}

int Lerp(int from, int to, double progress) {
    return static_cast<int>(std::lround(from + (to - from) * progress));
}

}  // namespace

const DifficultyBand& BandFor(int number) {
    for (const DifficultyBand& band : kBands) {
        if (number <= band.lastLevel) {
            return band;
        }
    }
    return kBands.back();
}

int BossBudgetSlack(int bossNumber) {
    const int k = std::clamp(bossNumber, 1, kBossLevels);
    return 3 - static_cast<int>(std::lround(2.0 * (k - 1) / (kBossLevels - 1)));
}

LevelTarget TargetFor(int number, bool boss) {
    LevelTarget t;
    t.number = number;
    t.boss = boss;
    // A boss level is as hard as the level before it, without its breather, traps or walls.
    const int level = boss ? std::max(1, number) * 10 : std::max(1, number);
    const DifficultyBand& band = BandFor(level);
    t.minSnakes = band.minSnakes;
    t.maxSnakes = band.maxSnakes;
    t.minChain = band.minChain;
    t.maxChain = band.maxChain;

    if (band.firstLevel == 1) {
        t.snakes = std::min(level, band.maxSnakes);
        t.minSnakes = t.maxSnakes = t.snakes;
        t.chain = t.minChain = level >= 3 ? 2 : 1;
        t.maxChain = level >= 3 ? 3 : 1;
        return t;
    }
    const double span = std::max(1, band.lastLevel - band.firstLevel);
    const double progress =
        std::clamp(static_cast<double>(level - band.firstLevel) / span, 0.0, 1.0);
    t.snakes = Lerp(band.snakesFrom, band.snakesTo, progress);
    t.chain = Lerp(band.chainFrom, band.chainTo, progress);
    t.breather = !boss && IsBreather(level, band);
    if (t.breather) {
        t.snakes =
            std::max(band.minSnakes, t.snakes - std::max(2, (band.maxSnakes - band.minSnakes) / 3));
        t.chain = band.minChain;
    }
    if (band.firstLevel == 4) {
        // The first decoy comes at level 8; from there on, two levels in three carry one.
        t.minDecoys = level >= 8 && level % 3 != 1 ? 1 : 0;
    } else {
        t.minDecoys = band.firstLevel >= 121 && !t.breather ? 2 : 1;
    }
    if (boss) {
        t.budgetSlack = BossBudgetSlack(number);
        return t;
    }
    t.trap = level >= 11 && (level - 11) % 5 == 0;
    t.walls = level >= 45 && !t.trap && level % 6 == 3;
    return t;
}

}  // namespace game::puzzle
