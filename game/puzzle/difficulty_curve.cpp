#include "game/puzzle/difficulty_curve.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace game::puzzle {
namespace {

// What each chapter asks, from its first level to its last. The refused taps a careless player
// pays rise chapter over chapter; snakes and covered board rise with them.
struct ChapterCurve {
    int snakesFrom;
    int snakesTo;
    double wasteFrom;
    double wasteTo;
    double coverageFrom;
    double coverageTo;
    int minLength;
    int maxLength;
    double longShare;
    int minDecoys;
    int minFarBlockers;
};

constexpr std::array<ChapterCurve, 10> kCurves{{
    // snakes  waste       coverage     lengths  long  decoys far
    {4, 8, 0.00, 0.16, 0.05, 0.09, 4, 9, 0.1, 0, 0},     // piles
    {6, 9, 0.10, 0.26, 0.08, 0.12, 4, 12, 0.2, 1, 0},    // decoys
    {5, 8, 0.17, 0.33, 0.12, 0.17, 8, 24, 0.5, 1, 0},    // long curves
    {7, 10, 0.24, 0.40, 0.13, 0.17, 4, 16, 0.3, 1, 0},   // traps
    {8, 10, 0.33, 0.49, 0.14, 0.18, 4, 16, 0.3, 1, 1},   // walls
    {9, 11, 0.39, 0.55, 0.16, 0.20, 4, 18, 0.3, 1, 3},   // far blockers
    {9, 11, 0.44, 0.60, 0.17, 0.21, 4, 20, 0.35, 1, 2},  // mixed
    {10, 12, 0.49, 0.65, 0.18, 0.21, 4, 20, 0.35, 1, 2},
    {10, 12, 0.54, 0.70, 0.18, 0.21, 4, 20, 0.4, 1, 3},
    {10, 12, 0.58, 0.74, 0.19, 0.22, 4, 20, 0.4, 1, 3},
}};

// Every seventh level (not the first few of a chapter) gives the player a breather.
bool IsBreather(int level, const Chapter& chapter) {
    return level >= chapter.firstLevel + 3 && level % 7 == 0;
}

int Lerp(int from, int to, double progress) {
    return static_cast<int>(std::lround(from + (to - from) * progress));
}

double Lerp(double from, double to, double progress) {
    return from + (to - from) * progress;
}

// Boards grow from a small one in the first chapter to the whole field.
content::BoardRecord BoardFor(int level, const Chapter& chapter) {
    if (chapter.number == 1) {
        return level <= 10 ? kSmallBoard : kMediumBoard;
    }
    if (chapter.number == 2) {
        return kMediumBoard;
    }
    // Later chapters come back to a smaller board now and then, for a dense knot.
    return level % 9 == 4 ? kMediumBoard : kLargeBoard;
}

Silhouette SilhouetteFor(int level, const Chapter& chapter) {
    const bool shaped = chapter.twist == Twist::Walls || (chapter.number > 5 && level % 3 == 1);
    if (!shaped) {
        return Silhouette::Open;
    }
    constexpr std::array<Silhouette, 4> kShapes{Silhouette::Corners, Silhouette::Notch,
                                                Silhouette::Pillar, Silhouette::Waist};
    return kShapes[static_cast<std::size_t>(level % 4)];
}

bool TrapFor(int level, const Chapter& chapter) {
    // Level 11 brings the trap hint, so it carries the first trap.
    if (level == 11) {
        return true;
    }
    if (chapter.twist == Twist::Traps) {
        return level % 2 == 0 || level == chapter.firstLevel;
    }
    return chapter.number > 4 && level % 4 == 2;
}

}  // namespace

DifficultyBand BandFor(int number) {
    const Chapter chapter = ChapterOf(number);
    DifficultyBand band{chapter.firstLevel, chapter.lastLevel, 1 << 30, 0, 1 << 30, 0, 1e9, 0.0};
    for (int level = chapter.firstLevel; level <= chapter.lastLevel; ++level) {
        const LevelTarget t = TargetFor(level, false);
        band.minSnakes = std::min(band.minSnakes, t.minSnakes);
        band.maxSnakes = std::max(band.maxSnakes, t.maxSnakes);
        band.minChain = std::min(band.minChain, t.minChain);
        band.maxChain = std::max(band.maxChain, t.maxChain);
        band.minWaste = std::min(band.minWaste, t.minWaste);
        band.maxWaste = std::max(band.maxWaste, t.maxWaste);
    }
    return band;
}

int BossBudget(int minTaps, int snakes) {
    return minTaps + std::max(1, static_cast<int>(std::lround(0.1 * snakes)));
}

LevelTarget TargetFor(int number, bool boss) {
    LevelTarget t;
    t.number = number;
    t.boss = boss;
    // A boss level is as hard as the level before it, without its breather, traps or walls.
    const int level = boss ? std::max(1, number) * 10 : std::max(1, number);
    t.chapter = ChapterOf(level);
    const ChapterCurve& curve = kCurves[static_cast<std::size_t>(
        std::min(t.chapter.number, static_cast<int>(kCurves.size())) - 1)];
    const double progress = std::clamp(
        static_cast<double>(level - t.chapter.firstLevel) / (kChapterLevels - 1), 0.0, 1.0);
    t.breather = !boss && IsBreather(level, t.chapter);

    t.snakes = Lerp(curve.snakesFrom, curve.snakesTo, progress);
    t.waste = Lerp(curve.wasteFrom, curve.wasteTo, progress);
    t.minCoverage = Lerp(curve.coverageFrom, curve.coverageTo, progress);
    if (t.breather) {
        t.snakes = std::max(curve.snakesFrom - 1, t.snakes - 3);
        t.waste = std::max(0.0, curve.wasteFrom - 0.15);
        t.minCoverage -= 0.04;
    }
    // The first levels of a game: one snake, two crossing, then a pile of three.
    if (level <= 3) {
        t.snakes = level;
        t.waste = 0.0;
        t.minCoverage = 0.0;
    }
    t.minSnakes = std::max(1, t.snakes - 1);
    t.maxSnakes = t.snakes + 1;
    t.minWaste = std::max(0.0, t.waste - 0.08);
    t.maxWaste = t.waste + 0.12;
    t.minChain = level <= 3 ? 1 : 2;
    t.maxChain = std::max(3, t.snakes);
    t.minDecoys = level < 8 || t.breather ? 0 : curve.minDecoys;
    t.minFarBlockers = t.breather ? 0 : curve.minFarBlockers;
    t.maxStraightShare = level >= 41 ? 0.5 : 0.6;
    t.minLength = curve.minLength;
    t.maxLength = curve.maxLength;
    t.longShare = curve.longShare;
    // Piles lay most snakes across others; far blockers lay them across ways out.
    t.anchorShare = t.chapter.twist == Twist::Piles ? 0.8 : 0.65;
    t.wayAnchorShare = t.chapter.twist == Twist::FarBlockers ? 0.55
                       : t.chapter.twist == Twist::Piles     ? 0.1
                       : t.chapter.twist == Twist::Decoys    ? 0.4
                                                             : 0.3;
    t.board = BoardFor(level, t.chapter);
    if (t.chapter.number > 2 && t.board != kLargeBoard) {
        // A smaller board of a later chapter holds a denser knot of fewer snakes.
        t.snakes = std::max(curve.snakesFrom - 2, t.snakes - 2);
        t.minSnakes = t.snakes - 1;
        t.maxSnakes = t.snakes + 1;
    }
    if (boss) {
        return t;
    }
    t.silhouette = SilhouetteFor(level, t.chapter);
    if (t.silhouette != Silhouette::Open) {
        // Walls leave less room to fill.
        t.minCoverage -= 0.02;
    }
    t.trap = TrapFor(level, t.chapter);
    return t;
}

}  // namespace game::puzzle
