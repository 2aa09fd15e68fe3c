#include "engine/spline/spline_point.h"

namespace engine {

void SmoothTangents(std::vector<SplinePoint>& points) {
    const std::size_t n = points.size();
    if (n < 2) {
        return;
    }
    for (std::size_t i = 0; i < n; ++i) {
        const Vec3 p = points[i].position;
        // Past an end the neighbour is mirrored, as the Catmull-Rom curve does it.
        const Vec3 prev = i > 0 ? points[i - 1].position : 2.0f * p - points[1].position;
        const Vec3 next = i + 1 < n ? points[i + 1].position : 2.0f * p - points[n - 2].position;
        const Vec3 handle = (next - prev) / 6.0f;
        points[i].tangent = p - handle;
        points[i].tangent2 = p + handle;
    }
}

}  // namespace engine
