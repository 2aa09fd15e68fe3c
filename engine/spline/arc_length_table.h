#pragma once

#include <span>
#include <vector>

#include "engine/spline/spline_curve.h"

namespace engine {

// Where a distance along a path falls: which span and how far into its curve parameter.
struct SpanLocation {
    int span = 0;
    float t = 0.0f;
};

// Distance along a curve measured in world units, sampled densely enough that stepping by equal
// distances moves at an even speed. Rebuilt whenever the points or the path's placement change.
class ArcLengthTable {
  public:
    static constexpr int kSamplesPerSpan = 24;

    // `points` in world space: every curve type is an affine blend of its points, so evaluating
    // world points is the same as placing the evaluated local curve.
    void Build(SplineType type, std::span<const SplinePoint> points);

    double length() const { return spanStart_.empty() ? 0.0 : spanStart_.back(); }
    int spanCount() const {
        return spanStart_.empty() ? 0 : static_cast<int>(spanStart_.size()) - 1;
    }
    // Distance from the path start to control point `index` (clamped to the points).
    double PointDistance(int index) const;
    // The span that holds `distance`, rounding toward the start at span boundaries; a distance at
    // or past the end belongs to the last point.
    int PointIndexAt(double distance) const;
    SpanLocation Locate(double distance) const;

  private:
    std::vector<double> spanStart_;       // spanCount + 1 entries, the last one is the length
    std::vector<double> sampleDistance_;  // spanCount * kSamplesPerSpan + 1 entries
};

}  // namespace engine
