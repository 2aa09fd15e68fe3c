/*
 * Chooses a body pattern from a colour's hue alone and the pattern's ink from its luminance alone.
 * The table entry with the smallest angle to the hue wins.
 */
#include "game/construction/color_patterns.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace game {
namespace {

struct HuePattern {
    float hue;  // degrees
    engine::Pattern pattern;
};

constexpr std::array<HuePattern, 8> kHues{{
    {0.0f, engine::Pattern::Stripes},
    {35.0f, engine::Pattern::Waves},
    {58.0f, engine::Pattern::Dots},
    {140.0f, engine::Pattern::Rings},
    {180.0f, engine::Pattern::Grid},
    {215.0f, engine::Pattern::Chevrons},
    {268.0f, engine::Pattern::Diamonds},
    {325.0f, engine::Pattern::Checks},
}};

float Hue(engine::Vec4 c) {
    const float hi = std::max({c.x, c.y, c.z});
    const float lo = std::min({c.x, c.y, c.z});
    const float range = hi - lo;
    // Greys have no hue and would divide by zero; they count as 0 degrees and so get Stripes.
    if (range <= 1e-6f) {
        return 0.0f;
    }
    float h = 0.0f;
    if (hi == c.x) {
        h = std::fmod((c.y - c.z) / range, 6.0f);
    } else if (hi == c.y) {
        h = (c.z - c.x) / range + 2.0f;
    } else {
        h = (c.x - c.y) / range + 4.0f;
    }
    // Sixths of the circle become degrees: (1, 0.5, 0) gives 0.5, so 30, nearest to 35, Waves. A
    // red leaning to blue comes out negative: (1, 0, 0.5) gives -30, wrapped to 330, nearest to
    // 325, Checks.
    h *= 60.0f;
    return h < 0.0f ? h + 360.0f : h;
}

float HueDistance(float a, float b) {
    // Hues wrap round: 350 and 0 are 10 apart, not 350.
    const float d = std::fabs(a - b);
    return std::min(d, 360.0f - d);
}

}  // namespace

engine::Pattern ColorBlindPattern(engine::Vec4 color) {
    const float hue = Hue(color);
    const auto nearest = std::min_element(kHues.begin(), kHues.end(), [hue](auto a, auto b) {
        return HueDistance(hue, a.hue) < HueDistance(hue, b.hue);
    });
    return nearest->pattern;
}

engine::Vec4 ColorBlindPatternColor(engine::Vec4 color) {
    const float luminance = 0.2126f * color.x + 0.7152f * color.y + 0.0722f * color.z;
    return luminance > 0.5f ? engine::Vec4{0.18f, 0.13f, 0.24f, 0.55f}
                            : engine::Vec4{1.0f, 1.0f, 1.0f, 0.75f};
}

void ApplyColorBlindPattern(engine::Material& material) {
    material.pattern = ColorBlindPattern(material.color);
    material.patternColor = ColorBlindPatternColor(material.color);
}

}  // namespace game
