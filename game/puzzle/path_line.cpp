/*
 * Turns a level path into spline points on the ground plane and answers where a place along it is
 * and which way it faces. Queries clamp the percent to 0..1, turn it into a distance and let the
 * table find the span to evaluate, so a percent is a share of length, not of points.
 */
#include "game/puzzle/path_line.h"

#include <algorithm>

#include "engine/spline/spline_curve.h"

namespace game::puzzle {

PathLine::PathLine(const content::PathRecord& record) : type_(record.type) {
    points_.reserve(record.points.size());
    for (const engine::Vec2 p : record.points) {
        points_.push_back(engine::SplinePoint::At(engine::Vec3{p.x, 0.0f, p.y}));
    }
    // Tangents come first: the table measures the curve they shape.
    if (type_ == engine::SplineType::Bezier) {
        engine::SmoothTangents(points_);
    }
    table_.Build(type_, points_);
}

// The index is not checked; it must lie in 0 to pointCount() - 1.
engine::Vec2 PathLine::point(int index) const {
    const engine::Vec3 p = points_[static_cast<std::size_t>(index)].position;
    return {p.x, p.z};
}

engine::Vec2 PathLine::AtPercent(double percent) const {
    if (points_.empty()) {
        return engine::Vec2{0.0f};
    }
    if (points_.size() == 1) {
        return point(0);
    }
    const engine::SpanLocation at = table_.Locate(std::clamp(percent, 0.0, 1.0) * length());
    const engine::Vec3 p = engine::EvaluateSpan(type_, points_, at.span, at.t).position;
    return {p.x, p.z};
}

engine::Vec2 PathLine::DirectionAt(double percent) const {
    // Without two points there is no span to locate.
    if (points_.size() < 2) {
        return {0.0f, 1.0f};
    }
    const engine::SpanLocation at = table_.Locate(std::clamp(percent, 0.0, 1.0) * length());
    engine::Vec3 d = engine::EvaluateSpan(type_, points_, at.span, at.t).derivative;
    // Coincident points give no derivative: the chord stands in, as it does for a follower.
    if (glm::dot(d, d) < 1e-12f) {
        d = points_[static_cast<std::size_t>(at.span) + 1].position -
            points_[static_cast<std::size_t>(at.span)].position;
    }
    const engine::Vec2 flat{d.x, d.z};
    const float length = glm::length(flat);
    // If the chord is zero too, a fixed direction avoids dividing by zero.
    return length > 0.0f ? flat / length : engine::Vec2{0.0f, 1.0f};
}

int PathLine::PointIndexAt(double percent) const {
    return table_.PointIndexAt(std::clamp(percent, 0.0, 1.0) * length());
}

}  // namespace game::puzzle
