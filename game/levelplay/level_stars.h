#pragma once

namespace game {

// What a cleared level pays in stars, by its refused taps (taps on a snake that lies under
// another or whose way out is blocked). The thresholds come from the level's grading: `careless`
// is the refused taps a player tapping at random among the snakes on top can expect over the
// whole level (naiveWaste times the snakes).
struct StarThresholds {
    int threeStars = 0;  // refused taps at most this: three stars
    int twoStars = 1;    // at most this: two; more: one

    static StarThresholds For(double careless);
};

inline constexpr int kMaxStars = 3;
// A level cleared with the hint's help pays at most this.
inline constexpr int kStarsWithHint = 2;

// Stars for a level cleared with `refusedTaps`, the hint used or not.
int StarsFor(const StarThresholds& thresholds, int refusedTaps, bool hintUsed);

}  // namespace game
