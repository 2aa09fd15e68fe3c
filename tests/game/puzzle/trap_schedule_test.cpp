#include "game/puzzle/trap_schedule.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using game::puzzle::Segment;
using game::puzzle::TrapWalk;

// A way running up the z axis, and a trap that walks in from the right onto it and back out.
const std::vector<Segment> kWay{{{0.0f, -10.0f}, {0.0f, 10.0f}}};
const TrapWalk kWalk{{{6.0f, 0.0f}, {3.0f, 0.0f}, {0.0f, 0.0f}}, 1.5f};

TEST(TrapWalk, StepsEveryDelayAndGlidesEachStepWithOutQuadEasing) {
    EXPECT_DOUBLE_EQ(kWalk.Cycle(), 6.0);
    const int expected[] = {0, 1, 2, 1, 0, 1, 2};
    for (int step = 0; step < 7; ++step) {
        EXPECT_EQ(kWalk.PointAfter(step), expected[step]) << "step " << step;
    }
    EXPECT_EQ(kWalk.At(0.0), kWalk.route[0]);
    // Half way through the first glide it has come three quarters of the way.
    EXPECT_NEAR(kWalk.At(0.5).x, 6.0f - 3.0f * 0.75f, 1e-5f);
    EXPECT_EQ(kWalk.At(1.2), kWalk.route[1]);        // glided in 1 s, resting until the next step
    EXPECT_EQ(kWalk.At(4.4), kWalk.route[1]);        // back out from the way
    EXPECT_EQ(kWalk.At(6.0 + 2.5), kWalk.route[2]);  // the next cycle
}

TEST(TrapWalk, KnowsWhenAWayIsClear) {
    // Within reach (1.75) of the way from t = 1.736 (glide in, a quarter done) to t = 3.354
    // (glide out, a third done): clear from there to 1.736 of the next cycle.
    EXPECT_TRUE(game::puzzle::TrapCrosses(kWalk, kWay));
    EXPECT_NEAR(game::puzzle::LongestClearSpell(kWalk, kWay), 6.0 - (3.354 - 1.736), 0.02);
    EXPECT_NEAR(game::puzzle::SecondsUntilOnWay(kWalk, kWay, 0.0), 1.736, 0.02);
    EXPECT_DOUBLE_EQ(game::puzzle::SecondsUntilOnWay(kWalk, kWay, 2.0), 0.0);
    EXPECT_NEAR(game::puzzle::SecondsUntilOnWay(kWalk, kWay, 3.5), 6.0 + 1.736 - 3.5, 0.02);

    const TrapWalk away{{{6.0f, 0.0f}, {9.0f, 0.0f}}, 1.5f};
    EXPECT_FALSE(game::puzzle::TrapCrosses(away, kWay));
    EXPECT_DOUBLE_EQ(game::puzzle::LongestClearSpell(away, kWay), away.Cycle());
}

}  // namespace
