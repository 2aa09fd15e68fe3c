#pragma once

#include <algorithm>

namespace engine {

// A stretch of an open path in percent. Both ends stay in [0, 1] and in order: an end set below
// the start pulls the start down with it, a start set above the end pushes the end up.
struct ClipRange {
    double start = 0.0;
    double end = 1.0;

    void SetStart(double value) {
        start = std::clamp(value, 0.0, 1.0);
        end = std::max(end, start);
    }
    void SetEnd(double value) {
        end = std::clamp(value, 0.0, 1.0);
        start = std::min(start, end);
    }
    void Set(double startValue, double endValue) {
        start = std::clamp(startValue, 0.0, 1.0);
        SetEnd(endValue);
    }
    // The percent `position` of the way from start to end.
    double At(double position) const { return start + (end - start) * position; }
};

}  // namespace engine
