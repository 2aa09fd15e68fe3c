#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/snakes/finger_pick.h"

namespace {

using engine::Vec2;
using game::puzzle::Circle;

// Bones every 0.8 along a straight line, with the given radii, tail tip first.
std::vector<Circle> Line(Vec2 from, Vec2 step, std::vector<float> radii) {
    std::vector<Circle> bones;
    for (std::size_t i = 0; i < radii.size(); ++i) {
        bones.push_back({from + step * static_cast<float>(i), radii[i]});
    }
    return bones;
}

std::vector<float> Full(int count) {
    return std::vector<float>(static_cast<std::size_t>(count), 0.4f);
}

// The board of the table below. A thick body lies across the middle (z = 0, x from -4 to 4); a
// thinner snake of higher priority crosses it upward at x = 0, its tail tapering to a point at
// z = -3.2; two parallel bodies of equal priority lie at z = 4 and z = 5.6 on the left; a low
// body at z = 4.8 on the right runs beside a higher one at z = 6.4.
struct Board {
    std::vector<Circle> thick = Line({-4.0f, 0.0f}, {0.8f, 0.0f}, Full(11));
    std::vector<Circle> thin =
        Line({0.0f, -3.2f}, {0.0f, 0.8f},
             {0.0f, 0.08f, 0.2f, 0.28f, 0.32f, 0.36f, 0.4f, 0.4f, 0.4f, 0.4f, 0.45f});
    std::vector<Circle> lowerLeft = Line({-8.0f, 4.0f}, {0.8f, 0.0f}, Full(6));
    std::vector<Circle> upperLeft = Line({-8.0f, 5.6f}, {0.8f, 0.0f}, Full(6));
    std::vector<Circle> lowRight = Line({4.0f, 4.8f}, {0.8f, 0.0f}, Full(6));
    std::vector<Circle> highRight = Line({4.0f, 6.4f}, {0.8f, 0.0f}, Full(6));

    std::vector<game::PickableBody> Bodies() const {
        return {{thick, 0},     {thin, 1},     {lowerLeft, 3},
                {upperLeft, 3}, {lowRight, 2}, {highRight, 5}};
    }
};

constexpr float kFinger = 1.2f;

struct Case {
    std::string what;
    Vec2 point;
    std::optional<std::size_t> picked;
};

TEST(FingerPickTest, PicksWhatAFingerMeans) {
    const Board board;
    const std::vector<game::PickableBody> bodies = board.Bodies();
    const std::vector<Case> cases = {
        {"inside the thick body, away from the crossing", {-3.1f, 0.2f}, 0},
        {"inside a body between two of its bones, off the line of bone centres", {-2.8f, 0.35f}, 0},
        {"0.3 outside the thin tail's tip", {0.3f, -3.1f}, 1},
        {"0.3 beside the tail's second bone", {-0.38f, -2.4f}, 1},
        {"over the crossing: the body drawn on top wins", {0.1f, 0.1f}, 1},
        {"between two bodies of equal priority, nearer the lower one", {-6.0f, 4.6f}, 2},
        {"between two bodies of equal priority, nearer the upper one", {-6.0f, 5.0f}, 3},
        {"between two bodies: the higher wins though the other is nearer", {6.0f, 5.4f}, 5},
        {"inside the low body: being inside beats a higher body within reach", {6.0f, 5.1f}, 4},
        {"on empty board", {-7.0f, -5.0f}, std::nullopt},
        {"just beyond the finger's reach of the thick body", {-3.0f, -1.65f}, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(game::PickBody(bodies, c.point, kFinger), c.picked) << c.what;
    }
}

TEST(FingerPickTest, DistanceFollowsTheBodyBetweenBonesAndIsNegativeInside) {
    const std::vector<Circle> two = Line({0.0f, 0.0f}, {0.8f, 0.0f}, {0.4f, 0.2f});
    EXPECT_NEAR(game::DistanceToBody(two, {0.4f, 0.0f}), -0.3f, 1e-5f);
    // Half-way the body is 0.3 wide on each side: 0.35 off the spine lies 0.05 outside.
    EXPECT_NEAR(game::DistanceToBody(two, {0.4f, 0.35f}), 0.05f, 1e-5f);
    EXPECT_NEAR(game::DistanceToBody(two, {-1.0f, 0.0f}), 0.6f, 1e-5f);
    const std::vector<Circle> one = {{{2.0f, 2.0f}, 0.5f}};
    EXPECT_NEAR(game::DistanceToBody(one, {2.0f, 3.0f}), 0.5f, 1e-5f);
    EXPECT_FALSE(game::PickBody(std::vector<game::PickableBody>{{{}, 9}}, {0.0f, 0.0f}, 100.0f))
        << "a body without bones is never picked";
}

}  // namespace
