#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/spline/arc_length_table.h"
#include "engine/spline/spline_point.h"
#include "game/content/level_content.h"

namespace game::puzzle {

// A level path laid on the board the way the gameplay scene lays it (points at y = 0, Bezier
// handles smoothed), measured with the engine's own distance table, so that a place along it is
// the very place a path follower puts a bone.
class PathLine {
  public:
    explicit PathLine(const content::PathRecord& record);

    double length() const { return table_.length(); }
    int pointCount() const { return static_cast<int>(points_.size()); }
    engine::Vec2 point(int index) const;
    // Where a follower at `percent` (0..1) of the path stands.
    engine::Vec2 AtPercent(double percent) const;
    // Which way a follower at `percent` faces: along the path toward its end, unit length.
    engine::Vec2 DirectionAt(double percent) const;
    // The control point that begins the segment holding `percent`, rounding toward the start.
    int PointIndexAt(double percent) const;

  private:
    engine::SplineType type_;
    std::vector<engine::SplinePoint> points_;
    engine::ArcLengthTable table_;
};

}  // namespace game::puzzle
