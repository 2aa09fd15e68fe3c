/*
 * Checks how body colours map to colour-blind patterns and overlay colours. The choice has to
 * follow hue, so that the level colours stay distinct while shades of one hue agree, and the
 * overlay has to differ in brightness from the body beneath it.
 */
#include "game/construction/color_patterns.h"

#include <set>

#include <gtest/gtest.h>

namespace {

using engine::Pattern;
using engine::Vec4;
using game::ColorBlindPattern;

TEST(ColorBlindPattern, TheLevelColoursEachWearTheirOwnPattern) {
    // The six snake colours of the starter levels.
    const Vec4 colours[] = {{0.98f, 0.77f, 0.32f, 1}, {0.96f, 0.45f, 0.4f, 1},
                            {0.38f, 0.8f, 0.62f, 1},  {0.38f, 0.63f, 0.95f, 1},
                            {0.68f, 0.52f, 0.9f, 1},  {0.95f, 0.52f, 0.72f, 1}};
    std::set<Pattern> seen;
    for (const Vec4& c : colours) {
        const Pattern p = ColorBlindPattern(c);
        EXPECT_NE(p, Pattern::None);
        // insert reports false in second when the pattern is already in the set.
        EXPECT_TRUE(seen.insert(p).second) << "a second colour got " << engine::PatternName(p);
    }
}

TEST(ColorBlindPattern, ShadesOfOneHueShareAPatternAndHuesWrapAroundRed) {
    struct Case {
        Vec4 a;
        Vec4 b;
    };
    // The two reds have hues of about 358.7 and 1.3 degrees, so they must meet across the wrap.
    const Case sameHue[] = {
        {{0.96f, 0.45f, 0.40f, 1}, {0.70f, 0.20f, 0.15f, 1}},  // coral and brick
        {{0.38f, 0.63f, 0.95f, 1}, {0.10f, 0.30f, 0.70f, 1}},  // sky and navy
        {{1.00f, 0.10f, 0.12f, 1}, {1.00f, 0.12f, 0.10f, 1}},  // red either side of 0 degrees
    };
    for (const Case& c : sameHue) {
        EXPECT_EQ(ColorBlindPattern(c.a), ColorBlindPattern(c.b));
    }
}

TEST(ColorBlindPattern, ThePatternContrastsWithItsBody) {
    const Vec4 light = game::ColorBlindPatternColor({0.98f, 0.77f, 0.32f, 1});
    const Vec4 dark = game::ColorBlindPatternColor({0.2f, 0.2f, 0.5f, 1});
    // The bodies' channels add up to 2.07 and 0.9, so the overlays must go the opposite way.
    EXPECT_LT(light.x + light.y + light.z, 1.0f);
    EXPECT_GT(dark.x + dark.y + dark.z, 2.0f);
    EXPECT_GT(light.w, 0.3f);
    EXPECT_GT(dark.w, 0.3f);
}

}  // namespace
