#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/math.h"

namespace {

using engine::Quat;
using engine::Vec3;

// The rotation that faces `forward` with `up` as near up as it can be, built the plain way:
// from the basis it must turn the axes into.
Quat FromBasis(Vec3 forward, Vec3 up) {
    const Vec3 f = glm::normalize(forward);
    const Vec3 r = glm::normalize(glm::cross(up, f));
    return glm::normalize(glm::quat_cast(glm::mat3{r, glm::cross(f, r), f}));
}

// Headings on the board (the common case, worked out by its half angle) and off it, lengths
// other than one included: the turn is the plain one, sign and all.
TEST(LookRotationTest, FacesTheHeadingWithUpAsNearUpAsItCan) {
    const Vec3 headings[] = {{0, 0, 1},      {0, 0, -1},      {1, 0, 0},     {-1, 0, 0},
                             {3, 0, 4},      {-3, 0, 4},      {3, 0, -4},    {-3, 0, -4},
                             {0.01f, 0, -5}, {-0.01f, 0, -5}, {2, 0, 1e-7f}, {0.3f, 0.5f, -0.8f},
                             {1, -2, 0.5f}};
    for (const Vec3 heading : headings) {
        const Quat q = engine::LookRotation(heading, engine::kUp);
        const Quat plain = FromBasis(heading, engine::kUp);
        EXPECT_NEAR(glm::length(glm::vec4(q.w, q.x, q.y, q.z)), 1.0f, 1e-6f);
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(q[i], plain[i], 1e-6f) << heading.x << " " << heading.y << " " << heading.z;
        }
        const Vec3 facing = q * engine::kForward;
        EXPECT_NEAR(glm::distance(facing, glm::normalize(heading)), 0.0f, 1e-6f);
    }
}

TEST(LookRotationTest, NoHeadingIsNoTurn) {
    const Quat q = engine::LookRotation(Vec3{0.0f});
    EXPECT_EQ(q, engine::IdentityQuat());
}

}  // namespace
