/*
 * Checks every listed easing curve at its two ends and at two points between them, with one table
 * row per curve and one generated test per row.
 */
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/tween/ease.h"

namespace {

using engine::Ease;

struct EaseCase {
    // Also serves as the test's name suffix, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    Ease ease;
    float atQuarter;
    float atHalf;
};

// Found by googletest through argument lookup, so failures show the curve's name and not raw
// bytes.
void PrintTo(const EaseCase& c, std::ostream* os) {
    *os << c.name;
}

// Reference values of the textbook curves.
const EaseCase kEases[] = {
    {"Linear", Ease::Linear, 0.25f, 0.5f},
    {"InQuad", Ease::InQuad, 0.0625f, 0.25f},
    {"OutQuad", Ease::OutQuad, 0.4375f, 0.75f},
    {"InOutQuad", Ease::InOutQuad, 0.125f, 0.5f},
    {"InCubic", Ease::InCubic, 0.015625f, 0.125f},
    {"OutCubic", Ease::OutCubic, 0.578125f, 0.875f},
    {"InOutCubic", Ease::InOutCubic, 0.0625f, 0.5f},
    {"InSine", Ease::InSine, 0.0761205f, 0.2928932f},
    {"OutSine", Ease::OutSine, 0.3826834f, 0.7071068f},
    {"InOutSine", Ease::InOutSine, 0.1464466f, 0.5f},
};

class EaseTest : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseTest, StartsAtZeroEndsAtOneAndBendsAsTheCurveSays) {
    const EaseCase& c = GetParam();
    EXPECT_NEAR(engine::Evaluate(c.ease, 0.0f), 0.0f, 1e-6f);
    EXPECT_NEAR(engine::Evaluate(c.ease, 1.0f), 1.0f, 1e-6f);
    // The in-out curves all pass 0.5 at the half, so the quarter tells them apart: InOutQuad gives
    // 2 * 0.25 * 0.25 = 0.125.
    EXPECT_NEAR(engine::Evaluate(c.ease, 0.25f), c.atQuarter, 1e-5f);
    EXPECT_NEAR(engine::Evaluate(c.ease, 0.5f), c.atHalf, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Curves, EaseTest, ::testing::ValuesIn(kEases),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
