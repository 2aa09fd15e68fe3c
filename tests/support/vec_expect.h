#pragma once

#include <gtest/gtest.h>

#include "engine/core/math.h"

namespace testing_support {

// Component-wise closeness, so a failure names the axis that is off.
inline void ExpectNear(engine::Vec3 actual, engine::Vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace testing_support
