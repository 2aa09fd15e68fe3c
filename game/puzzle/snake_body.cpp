/*
 * Turns a level's path record into a measured curve and reads positions off it by distance from
 * the tail. PlacedPath lifts the flat points to y = 0, builds the arc-length table and answers
 * distance queries; MeasureBody uses it to lay out colliders, centre line and way out, and
 * SamplePath to walk the whole curve. Flat brings each result back to board coordinates.
 */
#include "game/puzzle/snake_body.h"

#include <algorithm>
#include <cmath>

#include "engine/spline/arc_length_table.h"
#include "engine/spline/spline_curve.h"
#include "engine/spline/spline_point.h"

namespace game::puzzle {
namespace {

using engine::Vec2;

// The path as the level builds it: points at y = 0, Bezier handles smoothed.
struct PlacedPath {
    engine::SplineType type = engine::SplineType::CatmullRom;
    std::vector<engine::SplinePoint> points;
    engine::ArcLengthTable table;

    // The handles must be smoothed before the table is built, since the table measures the same
    // points that At later evaluates.
    explicit PlacedPath(const content::PathRecord& record) : type(record.type) {
        points.reserve(record.points.size());
        for (const Vec2 p : record.points) {
            points.push_back(engine::SplinePoint::At(engine::Vec3{p.x, 0.0f, p.y}));
        }
        if (type == engine::SplineType::Bezier) {
            engine::SmoothTangents(points);
        }
        table.Build(type, points);
    }

    // At must not be called on a path with fewer than two points, so both callers check this
    // first.
    bool usable() const { return points.size() >= 2; }

    engine::CurvePoint At(double distance) const {
        const engine::SpanLocation where = table.Locate(distance);
        return engine::EvaluateSpan(type, points, where.span, where.t);
    }
};

Vec2 Flat(engine::Vec3 v) {
    return {v.x, v.z};
}

// The tail is tapered: the first bones carry smaller colliders.
float BoneScale(int follower) {
    switch (follower) {
        case 2:
            return 0.5f;
        case 3:
        case 4:
        case 5:
            return static_cast<float>(follower + 4) * 0.1f;
        default:
            return 1.0f;
    }
}

}  // namespace

// A path with fewer than two points gives a body with empty lists and zero lengths.
SnakeBody MeasureBody(const content::SnakeRecord& snake) {
    SnakeBody body;
    const PlacedPath path(snake.path);
    if (!path.usable()) {
        return body;
    }
    body.pathLength = static_cast<float>(path.table.length());
    const int length = std::max(0, snake.length);
    const int followers = length + 6;  // 5 + length bones, then the head
    // A record length of 3 gives 9 followers and a body of 0.8 × 7 = 5.6 units. The loop below
    // then makes 7 balls at 0.8, 1.6 and so on, the head's lying at exactly that 5.6.
    body.bodyLength = kBoneSpacing * static_cast<float>(followers - 2);
    // Followers 0 and 1 both sit at the tail tip and carry no live collider.
    for (int i = 2; i < followers; ++i) {
        const bool head = i == followers - 1;
        const float d = kBoneSpacing * static_cast<float>(i - 1);
        // The taper applies to the head too: at length 0 the head is follower 5 and its radius is
        // 0.45 × 0.9 = 0.405.
        const float radius = (head ? kHeadRadius : kBoneRadius) * BoneScale(i);
        body.balls.push_back({Flat(path.At(d).position), radius});
    }
    // Rounding up keeps the samples no further apart than the step; both ends are included, so
    // there is one more point than samples.
    const int samples = std::max(1, static_cast<int>(std::ceil(body.bodyLength / kCentreLineStep)));
    for (int i = 0; i <= samples; ++i) {
        const double d = body.bodyLength * static_cast<double>(i) / samples;
        const engine::CurvePoint p = path.At(d);
        const Vec2 dir = Flat(p.derivative);
        body.centreLine.push_back(Flat(p.position));
        // A vanishing derivative has no direction to normalize, so +z stands in and the two lists
        // stay the same length.
        body.centreHeading.push_back(glm::length(dir) > 1e-6f ? glm::normalize(dir)
                                                              : Vec2{0.0f, 1.0f});
    }
    const int first = path.table.PointIndexAt(body.bodyLength);
    for (std::size_t i = static_cast<std::size_t>(first); i < path.points.size(); ++i) {
        body.wayOut.push_back(Flat(path.points[i].position));
    }
    return body;
}

std::vector<Vec2> SamplePath(const content::PathRecord& record, float step) {
    std::vector<Vec2> out;
    const PlacedPath path(record);
    // A step of zero or less would break the division below and gives an empty list.
    if (!path.usable() || step <= 0.0f) {
        return out;
    }
    const double length = path.table.length();
    // The step is shortened to fit the length evenly: length 5 with step 2 makes 3 gaps of about
    // 1.67, so 4 points.
    const int samples = std::max(1, static_cast<int>(std::ceil(length / step)));
    for (int i = 0; i <= samples; ++i) {
        out.push_back(Flat(path.At(length * static_cast<double>(i) / samples).position));
    }
    return out;
}

}  // namespace game::puzzle
