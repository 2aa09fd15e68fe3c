/*
 * Stores control points in the object's own space and answers queries about the path in world
 * space. Edits only mark the points dirty; the queries go through table(), which refreshes the
 * world points and the distance table when the points, type or transform changed. Evaluation turns
 * a percent into a distance, finds the span holding it and evaluates that span's curve, so percent
 * follows arc length and not the curve parameter.
 */
#include "engine/spline/path_spline.h"

#include <algorithm>

namespace engine {
namespace {

// Compared with squared lengths, so it corresponds to a length of about 1e-6.
constexpr float kDegenerate = 1e-12f;

Vec3 TransformPoint(const Mat4& m, Vec3 p) {
    return Vec3(m * Vec4(p, 1.0f));
}

}  // namespace

void PathSpline::SetType(SplineType type) {
    if (type != type_) {
        type_ = type;
        MarkChanged();
    }
}

// Tangents are handle positions, so they convert as points, translation included, while the normal
// converts as a direction. Colour and size pass through unchanged.
SplinePoint PathSpline::ToWorld(const SplinePoint& p) const {
    const Mat4& m = transform().localToWorld();
    SplinePoint w = p;
    w.position = TransformPoint(m, p.position);
    w.tangent = TransformPoint(m, p.tangent);
    w.tangent2 = TransformPoint(m, p.tangent2);
    w.normal = transform().TransformDirection(p.normal);
    return w;
}

SplinePoint PathSpline::ToLocal(const SplinePoint& p) const {
    const Mat4 m = transform().worldToLocal();
    SplinePoint l = p;
    l.position = TransformPoint(m, p.position);
    l.tangent = TransformPoint(m, p.tangent);
    l.tangent2 = TransformPoint(m, p.tangent2);
    l.normal = glm::inverse(transform().rotation()) * p.normal;
    return l;
}

SplinePoint PathSpline::GetPoint(int index, Space space) const {
    if (index < 0 || index >= pointCount()) {
        return SplinePoint::Zero();
    }
    const SplinePoint& p = points_[static_cast<std::size_t>(index)];
    return space == Space::World ? ToWorld(p) : p;
}

void PathSpline::SetPoint(int index, const SplinePoint& point, Space space) {
    if (index < 0 || index >= pointCount()) {
        return;
    }
    points_[static_cast<std::size_t>(index)] = space == Space::World ? ToLocal(point) : point;
    MarkChanged();
}

// Moves the position alone; the Bezier handles stay where they were, so a caller who wants them to
// follow must set the whole point.
void PathSpline::SetPointPosition(int index, Vec3 position, Space space) {
    if (index < 0 || index >= pointCount()) {
        return;
    }
    points_[static_cast<std::size_t>(index)].position =
        space == Space::World ? transform().InverseTransformPoint(position) : position;
    MarkChanged();
}

std::vector<SplinePoint> PathSpline::GetPoints(Space space) const {
    if (space == Space::Local) {
        return points_;
    }
    std::vector<SplinePoint> out;
    out.reserve(points_.size());
    for (const SplinePoint& p : points_) {
        out.push_back(ToWorld(p));
    }
    return out;
}

void PathSpline::SetPoints(std::vector<SplinePoint> points, Space space) {
    if (space == Space::World) {
        for (SplinePoint& p : points) {
            p = ToLocal(p);
        }
    }
    points_ = std::move(points);
    MarkChanged();
}

void PathSpline::AppendPoint(const SplinePoint& point) {
    points_.push_back(point);
    MarkChanged();
}

// Each query reaches the cached data through here. It is const but may rewrite the mutable caches,
// and the world points must be refreshed before the table is built from them. Several edits
// between two queries cost one rebuild and one revision step.
const ArcLengthTable& PathSpline::table() const {
    const std::uint64_t placement = transform().version();
    if (pointsDirty_ || placement != builtTransformVersion_) {
        worldPoints_.resize(points_.size());
        for (std::size_t i = 0; i < points_.size(); ++i) {
            worldPoints_[i] = ToWorld(points_[i]);
        }
        table_.Build(type_, worldPoints_);
        pointsDirty_ = false;
        builtTransformVersion_ = placement;
        ++revision_;
    }
    return table_;
}

void PathSpline::RebuildImmediate() {
    // Marking the points dirty forces the rebuild, and a new revision, even if nothing was edited.
    MarkChanged();
    table();
}

std::uint64_t PathSpline::revision() const {
    // Brings the cache up to date first; otherwise edits still waiting for a rebuild would not
    // show in the number.
    table();
    return revision_;
}

SplineSample PathSpline::Evaluate(double percent) const {
    return EvaluateAtDistance(std::clamp(percent, 0.0, 1.0) * table().length());
}

SplineSample PathSpline::EvaluatePlacement(double percent) const {
    return Sample(std::clamp(percent, 0.0, 1.0) * table().length(), false);
}

SplineSample PathSpline::EvaluateAtDistance(double distance) const {
    return Sample(distance, true);
}

// Shared by all evaluations. Without `withFrame` it returns before up and right are worked out,
// and colour and size keep their defaults.
SplineSample PathSpline::Sample(double distance, bool withFrame) const {
    // Must come before worldPoints_ is read, since this call is what refreshes it.
    const ArcLengthTable& lengths = table();
    const Transform& t = transform();
    SplineSample s;
    // A path without points evaluates to the object's own position and axes.
    if (worldPoints_.empty()) {
        s.position = t.position();
        s.forward = t.forward();
        s.up = t.up();
        s.right = t.right();
        return s;
    }
    const double length = lengths.length();
    s.percent = length > 0.0 ? std::clamp(distance / length, 0.0, 1.0) : 0.0;

    // Where the path gives no heading, the object's own forward stands in.
    bool headed = false;
    Vec3 direction{0.0f};
    Vec3 normal{0.0f};
    // A lone point has no span to evaluate, so its values are used as they are and the heading
    // comes from the object.
    if (worldPoints_.size() == 1) {
        const SplinePoint& p = worldPoints_.front();
        s.position = p.position;
        s.color = p.color;
        s.size = p.size;
        normal = p.normal;
    } else {
        const SpanLocation at = lengths.Locate(distance);
        const SplinePoint& a = worldPoints_[static_cast<std::size_t>(at.span)];
        const SplinePoint& b = worldPoints_[static_cast<std::size_t>(at.span) + 1];
        const CurvePoint c = EvaluateSpan(type_, worldPoints_, at.span, at.t);
        s.position = c.position;
        if (withFrame) {
            s.color = glm::mix(a.color, b.color, at.t);
            s.size = glm::mix(a.size, b.size, at.t);
            normal = glm::mix(a.normal, b.normal, at.t);
        }
        // Coincident points give no derivative; the chord, or failing that the object's own
        // forward, still gives a usable heading.
        Vec3 d = c.derivative;
        // This happens, for example, at the end of a Bezier span whose handle lies on its point:
        // the derivative is zero there though the points are apart.
        if (glm::dot(d, d) < kDegenerate) {
            d = b.position - a.position;
        }
        if (glm::dot(d, d) >= kDegenerate) {
            direction = d;
            headed = true;
        }
    }
    s.forward = glm::normalize(headed ? direction : t.forward());
    if (!withFrame) {
        return s;
    }
    // Takes out the part of the normal along the path, leaving up perpendicular to it: forward (0,
    // 0, 1) and normal (0, 1, 1) give up (0, 1, 0), and the cross product below then gives right
    // (1, 0, 0).
    Vec3 up = normal - s.forward * glm::dot(normal, s.forward);
    // Nothing is left when the normal is zero or runs along the path, or when two opposite normals
    // cancel halfway through a span; up then comes from a look rotation based on kUp.
    if (glm::dot(up, up) < kDegenerate) {
        up = LookRotation(s.forward, kUp) * kUp;
    }
    s.up = glm::normalize(up);
    s.right = glm::cross(s.up, s.forward);
    return s;
}

double PathSpline::CalculateLength(double from, double to) const {
    // Percent is proportional to distance, so no integration is needed: on a path 20 long, 0.75 to
    // 0.25 gives -10.
    return (std::clamp(to, 0.0, 1.0) - std::clamp(from, 0.0, 1.0)) * table().length();
}

int PathSpline::PercentToPointIndex(double percent) const {
    const ArcLengthTable& lengths = table();
    return lengths.PointIndexAt(std::clamp(percent, 0.0, 1.0) * lengths.length());
}

double PathSpline::PointIndexToPercent(int index) const {
    const ArcLengthTable& lengths = table();
    const double length = lengths.length();
    // A path of zero length has no proportions to measure, so its points read as percent 0 instead
    // of dividing by zero.
    return length > 0.0 ? lengths.PointDistance(index) / length : 0.0;
}

double PathSpline::PointDistance(int index) const {
    return table().PointDistance(index);
}

double PathSpline::DistanceToPercent(double distance) const {
    const double length = table().length();
    // On a path 20 long, distance 5 gives 0.25 and distance 30 is held at 1.
    return length > 0.0 ? std::clamp(distance / length, 0.0, 1.0) : 0.0;
}

}  // namespace engine
