/*
 * Measures a spline by summing short chords and answers distance queries from the result. Build
 * fills two running totals, one entry per control point and one per curve sample; PointDistance
 * and PointIndexAt use the first, Locate searches the second. Both tables never decrease, which
 * the binary searches depend on.
 */
#include "engine/spline/arc_length_table.h"

#include <algorithm>

namespace engine {
namespace {

// Distances this close to a control point count as lying on it, so that percents computed as
// index / (count - 1) land on the index they name despite rounding.
constexpr double kBoundaryTolerance = 1e-9;

}  // namespace

void ArcLengthTable::Build(SplineType type, std::span<const SplinePoint> points) {
    spanStart_.clear();
    sampleDistance_.clear();
    if (points.empty()) {
        return;
    }
    spanStart_.push_back(0.0);
    sampleDistance_.push_back(0.0);
    // A single point gives no spans: both tables keep their lone 0 and the length is 0.
    const int spans = static_cast<int>(points.size()) - 1;
    double total = 0.0;
    Vec3 previous = points[0].position;
    for (int s = 0; s < spans; ++s) {
        const SpanCubic curve = SpanCurve(type, points, s);
        for (int k = 1; k <= kSamplesPerSpan; ++k) {
            const float t = static_cast<float>(k) / kSamplesPerSpan;
            const Vec3 at = curve.At(t).position;
            total += glm::length(at - previous);
            previous = at;
            sampleDistance_.push_back(total);
        }
        spanStart_.push_back(total);
    }
}

double ArcLengthTable::PointDistance(int index) const {
    if (spanStart_.empty()) {
        return 0.0;
    }
    const int last = static_cast<int>(spanStart_.size()) - 1;
    return spanStart_[static_cast<std::size_t>(std::clamp(index, 0, last))];
}

int ArcLengthTable::PointIndexAt(double distance) const {
    if (spanStart_.size() < 2) {
        return 0;
    }
    const double d = distance + kBoundaryTolerance * std::max(1.0, length());
    if (d >= length()) {
        return spanCount();
    }
    // The last span that starts at or before d; zero-length spans before it are skipped over.
    const auto it = std::upper_bound(spanStart_.begin(), spanStart_.end(), d);
    // With starts 0, 2, 2, 5 and d just over 2, upper_bound stops at index 3 and the result is 2,
    // not the empty span 1.
    return std::max(0, static_cast<int>(it - spanStart_.begin()) - 1);
}

SpanLocation ArcLengthTable::Locate(double distance) const {
    const int spans = spanCount();
    if (spans <= 0) {
        return {};
    }
    if (distance <= 0.0) {
        return {0, 0.0f};
    }
    if (distance >= length()) {
        return {spans - 1, 1.0f};
    }
    // The distance is now strictly between 0 and the length, so hi is at least 1 and both
    // neighbours exist.
    const auto it = std::upper_bound(sampleDistance_.begin(), sampleDistance_.end(), distance);
    const std::size_t hi = static_cast<std::size_t>(it - sampleDistance_.begin());
    const std::size_t lo = hi - 1;
    const double width = sampleDistance_[hi] - sampleDistance_[lo];
    const double within = width > 0.0 ? (distance - sampleDistance_[lo]) / width : 0.0;
    const double sample = static_cast<double>(lo) + within;
    const int span = std::min(spans - 1, static_cast<int>(lo) / kSamplesPerSpan);
    // With 24 samples per span, lo = 30 and within = 0.5 make sample 30.5: span 1, t = 6.5 / 24,
    // about 0.27.
    const double t = (sample - static_cast<double>(span) * kSamplesPerSpan) / kSamplesPerSpan;
    return {span, static_cast<float>(std::clamp(t, 0.0, 1.0))};
}

}  // namespace engine
