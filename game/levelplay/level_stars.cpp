#include "game/levelplay/level_stars.h"

#include <algorithm>
#include <cmath>

namespace game {

StarThresholds StarThresholds::For(double careless) {
    // Three stars for a clean clear, or one slip in four of the careless player's; two for
    // doing better than a careless player; at least one slip more each step.
    const double expected = std::max(0.0, careless);
    StarThresholds t;
    t.threeStars = static_cast<int>(std::floor(expected / 4.0));
    t.twoStars = std::max(t.threeStars + 1, static_cast<int>(std::lround(expected)));
    return t;
}

int StarsFor(const StarThresholds& thresholds, int refusedTaps, bool hintUsed) {
    const int stars = refusedTaps <= thresholds.threeStars ? 3
                      : refusedTaps <= thresholds.twoStars ? 2
                                                           : 1;
    return hintUsed ? std::min(stars, kStarsWithHint) : stars;
}

}  // namespace game
