#pragma once

#include "engine/core/math.h"

namespace engine {

// The path at one percent, in world space.
struct SplineSample {
    Vec3 position{0.0f};
    Vec3 forward{kForward};  // toward higher percent, unit length
    Vec3 up{kUp};            // the points' normals, made perpendicular to forward
    Vec3 right{kRight};      // up x forward, so +x of a source mesh maps onto it
    Vec4 color{1.0f};
    float size = 1.0f;
    double percent = 0.0;
};

}  // namespace engine
