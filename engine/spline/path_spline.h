#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/spline/arc_length_table.h"
#include "engine/spline/spline_curve.h"
#include "engine/spline/spline_point.h"
#include "engine/spline/spline_sample.h"

namespace engine {

enum class Space { Local, World };

// A path through control points stored in the object's own space. Percent runs from 0 at the
// first point to 1 at the end in proportion to distance along the curve, so equal percent steps
// are equal world steps. Lengths and evaluations always reflect the latest points: the distance
// table is rebuilt on the first query after a change (or at once by RebuildImmediate).
class PathSpline : public Component {
  public:
    SplineType type() const { return type_; }
    void SetType(SplineType type);

    int pointCount() const { return static_cast<int>(points_.size()); }
    // A point outside the path reads as SplinePoint::Zero().
    SplinePoint GetPoint(int index, Space space = Space::World) const;
    // Ignored outside the path; grow it with AppendPoint or SetPoints.
    void SetPoint(int index, const SplinePoint& point, Space space = Space::World);
    void SetPointPosition(int index, Vec3 position, Space space = Space::World);
    std::vector<SplinePoint> GetPoints(Space space = Space::World) const;
    void SetPoints(std::vector<SplinePoint> points, Space space = Space::World);
    // Grows the storage by one and writes `point` as the new last point, as given: it is stored
    // in the path's own space without conversion.
    void AppendPoint(const SplinePoint& point);
    // The stored points, in the path's own space.
    const std::vector<SplinePoint>& localPoints() const { return points_; }

    void RebuildImmediate();

    SplineSample Evaluate(double percent) const;
    // Only the position, forward and percent of the sample, the same as Evaluate gives them;
    // what followers need, several hundred times a frame.
    SplineSample EvaluatePlacement(double percent) const;
    Vec3 EvaluatePosition(double percent) const { return EvaluatePlacement(percent).position; }
    Vec3 EvaluateForward(double percent) const { return EvaluatePlacement(percent).forward; }
    Vec3 EvaluateUp(double percent) const { return Evaluate(percent).up; }
    // The path at `distance` world units from its start.
    SplineSample EvaluateAtDistance(double distance) const;

    // World units along the path between two percents (negative when `to` lies before `from`).
    double CalculateLength(double from = 0.0, double to = 1.0) const;
    // The point that begins the segment holding `percent`, rounding toward the start; the last
    // point at percent 1.
    int PercentToPointIndex(double percent) const;
    double PointIndexToPercent(int index) const;
    // World distance from the start to control point `index`.
    double PointDistance(int index) const;
    double DistanceToPercent(double distance) const;

    // Changes whenever the evaluated path may have changed (points, type or placement).
    std::uint64_t revision() const;

  private:
    const ArcLengthTable& table() const;
    SplineSample Sample(double distance, bool withFrame) const;
    void MarkChanged() { pointsDirty_ = true; }
    SplinePoint ToWorld(const SplinePoint& p) const;
    SplinePoint ToLocal(const SplinePoint& p) const;

    SplineType type_ = SplineType::CatmullRom;
    std::vector<SplinePoint> points_;
    // The points placed in the world, refreshed with the table.
    mutable std::vector<SplinePoint> worldPoints_;
    mutable ArcLengthTable table_;
    mutable bool pointsDirty_ = true;
    mutable std::uint64_t builtTransformVersion_ = 0;
    mutable std::uint64_t revision_ = 0;
};

}  // namespace engine
