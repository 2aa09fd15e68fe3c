/*
 * Builds snake outlines from a kind, heading, radius and length, and checks both the raw control
 * points and the smooth body sampled from them. The point checks cover the spacing, the head and
 * the straight way out; the sampled body is then tested for tight corners and for folding onto
 * itself. Separate tests move a finished shape and ask for bodies too short for their turns, which
 * come back with no points.
 */
#include "game/puzzle/snake_shape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "game/content/level_content.h"
#include "game/puzzle/body_line.h"

namespace {

using game::puzzle::BuildShapePath;
using game::puzzle::ShapeKind;
using game::puzzle::ShapeSpec;

// The last two fields default to a quarter turn in radians and a single coil, so rows that need
// nothing else leave them out.
struct ShapeCase {
    const char* name;
    ShapeKind kind;
    engine::Vec2 heading;
    float bodyLength;
    float radius;
    float side;
    float turnAngle = 1.5707964f;
    float spiralTurns = 1.0f;
};

// Every outline, heading every way, drawn with the generator's tightest radius and wider ones.
const ShapeCase kShapes[] = {
    {"straight up", ShapeKind::Straight, {0, 1}, 4.0f, 2.2f, 1.0f},
    {"wave left", ShapeKind::Wave, {-1, 0}, 8.0f, 2.2f, 1.0f},
    {"L right, tight", ShapeKind::LTurn, {1, 0}, 5.6f, 2.2f, -1.0f},
    {"L down, wide", ShapeKind::LTurn, {0, -1}, 8.0f, 2.8f, 1.0f},
    {"S up", ShapeKind::STurn, {0, 1}, 10.4f, 2.2f, 1.0f},
    {"U left", ShapeKind::UTurn, {-1, 0}, 8.8f, 2.2f, -1.0f},
    {"U down, wide", ShapeKind::UTurn, {0, -1}, 10.4f, 2.6f, 1.0f},
    {"S-bend, shallow", ShapeKind::STurn, {0.6f, 0.8f}, 9.6f, 2.4f, -1.0f, 1.1f},
    {"hook up-left", ShapeKind::Hook, {-0.8f, 0.6f}, 12.0f, 2.2f, 1.0f, 3.0f},
    {"wide arc", ShapeKind::Arc, {0.8f, -0.6f}, 14.4f, 4.5f, -1.0f, 2.2f},
    {"spiral", ShapeKind::Spiral, {0.28f, 0.96f}, 22.4f, 2.4f, 1.0f, 1.5707964f, 1.0f},
    {"wave of two crests", ShapeKind::Wave, {-0.6f, -0.8f}, 16.0f, 2.2f, -1.0f},
};

class ShapeTable : public testing::TestWithParam<ShapeCase> {};

// The body a player sees: turns no tighter than the corner radius, never folding back close
// onto itself, the head where it was asked for, and a straight way out past the board's edge.
TEST_P(ShapeTable, ReadsAtAGlance) {
    const ShapeCase& c = GetParam();
    ShapeSpec spec;
    spec.kind = c.kind;
    spec.head = {1.0f, -2.0f};
    spec.heading = c.heading;
    spec.bodyLength = c.bodyLength;
    spec.radius = c.radius;
    spec.turnSide = c.side;
    spec.turnAngle = c.turnAngle;
    spec.spiralTurns = c.spiralTurns;
    const game::puzzle::ShapePath path = BuildShapePath(spec);
    ASSERT_FALSE(path.points.empty());
    // Compared exactly: the head must be the requested point itself, not one near it.
    EXPECT_EQ(path.points[static_cast<std::size_t>(path.headPoint)], spec.head);
    for (std::size_t i = 1; i < path.points.size(); ++i) {
        const float gap = glm::length(path.points[i] - path.points[i - 1]);
        EXPECT_GT(gap, 0.75f) << "points " << i - 1 << " and " << i;
        // The small excess over 1 leaves room for rounding.
        EXPECT_LE(gap, 1.001f) << "points " << i - 1 << " and " << i;
    }
    for (std::size_t i = static_cast<std::size_t>(path.headPoint) + 1; i < path.points.size();
         ++i) {
        const engine::Vec2 step = path.points[i] - path.points[i - 1];
        // A step is about one unit at most, so a projection of 1 on the heading leaves no room for
        // sideways drift.
        EXPECT_NEAR(glm::dot(step, glm::normalize(c.heading)), 1.0f, 1e-4f)
            << "way out point " << i;
    }
    const engine::Vec2 end = path.points.back();
    // Passing one edge is enough: heading straight up from x = 1, the path only ever leaves
    // through the top.
    EXPECT_TRUE(std::abs(end.x) > 9.6f || std::abs(end.y) > 17.1f);

    // Measured on the curve the game lays through the points, as the body follows it.
    game::content::SnakeRecord snake;
    snake.path.points = path.points;
    // Turns units into the record's length: steps of 0.8, less 4. A body of 8.0 gives 10 - 4 = 6.
    // Rounding matters because a quotient such as 5.6 / 0.8 may land just under 7.
    snake.length = static_cast<int>(std::lround(c.bodyLength / 0.8f)) - 4;
    const game::puzzle::BodyLine body = game::puzzle::SampleBodyLine(snake, 0.2f);
    ASSERT_GT(body.points.size(), 10u);
    // The samples run from tail to head, so the last one must meet the requested head.
    EXPECT_LT(glm::length(body.points.back() - spec.head), 0.15f);
    // The spacing actually obtained: n points have n - 1 gaps.
    const float step = body.length / static_cast<float>(body.points.size() - 1);
    for (std::size_t i = 2; i + 2 < body.headings.size(); ++i) {
        // Radius is arc length over angle, taken across four steps: with steps of 0.2, a turn of
        // 0.4 radians gives 0.8 / 0.4 = 2. The clamp keeps rounding from pushing the dot product
        // past 1, where acos yields NaN, and a nearly straight stretch counts as a huge radius
        // instead of dividing by almost zero.
        const float turn = std::acos(
            std::clamp(glm::dot(body.headings[i - 2], body.headings[i + 2]), -1.0f, 1.0f));
        const float radius = turn > 1e-4f ? 4.0f * step / turn : 1e9f;
        EXPECT_GE(radius, game::puzzle::kMinCornerRadius) << "at sample " << i;
    }
    for (std::size_t i = 0; i < body.points.size(); ++i) {
        for (std::size_t j = i + 1; j < body.points.size(); ++j) {
            // Neighbours along the body are naturally close, so only samples more than 4 units
            // apart along it are compared, which is over 20 samples at a step of 0.2.
            if (static_cast<float>(j - i) * step > 4.0f) {
                EXPECT_GT(glm::length(body.points[i] - body.points[j]), 1.5f)
                    << "samples " << i << " and " << j << " fold together";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Outlines, ShapeTable, testing::ValuesIn(kShapes),
                         [](const testing::TestParamInfo<ShapeCase>& param) {
                             std::string name = param.param.name;
                             for (char& ch : name) {
                                 // Test names may hold only letters, digits and underscores: "L
                                 // right, tight" becomes "L_right__tight". The cast is needed
                                 // because isalnum is undefined for negative values.
                                 ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             }
                             return name;
                         });

// Turned and moved, a shape keeps its body point for point and grows its way out anew.
TEST(ShapePath, MovesRigidlyWithANewWayOut) {
    ShapeSpec spec;
    spec.kind = ShapeKind::Hook;
    spec.bodyLength = 12.0f;
    spec.turnAngle = 2.5f;
    const game::puzzle::ShapePath at = BuildShapePath(spec);
    const engine::Vec2 head{-3.0f, 4.0f};
    const engine::Vec2 heading{-0.6f, 0.8f};
    const game::puzzle::ShapePath moved = game::puzzle::MoveShapePath(at, head, heading);
    ASSERT_EQ(moved.headPoint, at.headPoint);
    EXPECT_EQ(moved.points[static_cast<std::size_t>(moved.headPoint)], head);
    // Stops at the head, since the points beyond it are laid afresh and need not match.
    for (int i = 0; i + 1 <= at.headPoint; ++i) {
        const auto a = static_cast<std::size_t>(i);
        EXPECT_NEAR(glm::length(moved.points[a + 1] - moved.points[a]),
                    glm::length(at.points[a + 1] - at.points[a]), 1e-4f);
    }
    const engine::Vec2 end = moved.points.back();
    EXPECT_TRUE(std::abs(end.x) > 9.6f || std::abs(end.y) > 17.1f);
    // The line from head to last point must follow the new heading, not the one the shape was
    // built with.
    EXPECT_NEAR(glm::dot(glm::normalize(end - head), heading), 1.0f, 1e-4f);
}

TEST(ShapePath, RefusesABodyTooShortForItsTurns) {
    ShapeSpec spec;
    spec.kind = ShapeKind::UTurn;
    spec.bodyLength = 5.0f;  // a half turn of radius 2 alone is 6.3 units
    EXPECT_TRUE(BuildShapePath(spec).points.empty());
    spec.kind = ShapeKind::Spiral;
    spec.bodyLength = 15.0f;  // a whole coil of radius 2.2 alone is 18 units
    EXPECT_TRUE(BuildShapePath(spec).points.empty());
    // The same 15 units are enough without turns, so it was the coil that did not fit.
    spec.kind = ShapeKind::Straight;
    EXPECT_FALSE(BuildShapePath(spec).points.empty());
}

}  // namespace
