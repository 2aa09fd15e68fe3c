/*
 * Flat geometry behind the rules: circles for bodies and traps, boxes for walls, segments for
 * ways. WayMeets tests segments against shapes and stops at the first hit, through RayMeets and so
 * RayEntry, which returns the distance from a segment's start to where it enters a shape. A start
 * inside a shape gives no entry. The graze functions tell when a result lies so near a limit that
 * a small shift could change it, and the distance functions measure gaps between segments.
 */
#include "game/puzzle/shapes.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace game::puzzle {
namespace {

float Dot(engine::Vec2 a, engine::Vec2 b) {
    return a.x * b.x + a.y * b.y;
}

float PointToSegment(engine::Vec2 p, const Segment& s) {
    const engine::Vec2 along = s.to - s.from;
    const float length2 = Dot(along, along);
    // A segment of no length is treated as its `from` point, which avoids dividing by zero.
    const float t =
        length2 > 0.0f ? std::clamp(Dot(p - s.from, along) / length2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (s.from + t * along));
}

// The sign of the turn a -> b -> c.
float Cross(engine::Vec2 a, engine::Vec2 b, engine::Vec2 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

bool Cross(const Segment& a, const Segment& b) {
    const float d1 = Cross(b.from, b.to, a.from);
    const float d2 = Cross(b.from, b.to, a.to);
    const float d3 = Cross(a.from, a.to, b.from);
    const float d4 = Cross(a.from, a.to, b.to);
    // Each segment's ends must lie strictly on opposite sides of the other. Segments that merely
    // touch, or lie on one line, do not count as crossing; Distance still gets zero for them from
    // its end points.
    return ((d1 > 0.0f && d2 < 0.0f) || (d1 < 0.0f && d2 > 0.0f)) &&
           ((d3 > 0.0f && d4 < 0.0f) || (d3 < 0.0f && d4 > 0.0f));
}

// The shape type picks the RayMeets overload. An empty way or no shapes gives false.
template <class Shape>
bool AnyRayMeets(std::span<const Segment> way, std::span<const Shape> shapes) {
    return std::any_of(way.begin(), way.end(), [&shapes](const Segment& s) {
        return std::any_of(shapes.begin(), shapes.end(),
                           [&s](const Shape& shape) { return RayMeets(s, shape); });
    });
}

}  // namespace

bool BodiesTouch(const std::vector<Circle>& a, const std::vector<Circle>& b) {
    return std::any_of(a.begin(), a.end(), [&b](const Circle& ca) {
        return std::any_of(b.begin(), b.end(), [&ca](const Circle& cb) { return Touch(ca, cb); });
    });
}

bool WayMeets(std::span<const Segment> way, std::span<const Circle> shapes) {
    return AnyRayMeets(way, shapes);
}

bool WayMeets(std::span<const Segment> way, std::span<const Box> shapes) {
    return AnyRayMeets(way, shapes);
}

// Two limits matter: the segment just brushing the rim, and its start lying near the rim, where
// RayEntry changes between inside and outside.
bool RayGrazes(const Segment& s, const Circle& c, float tolerance) {
    return std::abs(PointToSegment(c.centre, s) - c.radius) < tolerance ||
           std::abs(glm::length(s.from - c.centre) - c.radius) < tolerance;
}

bool Grazes(const Circle& a, const Circle& b, float tolerance) {
    return std::abs(glm::length(a.centre - b.centre) - (a.radius + b.radius)) < tolerance;
}

bool Touch(const Circle& a, const Circle& b) {
    // Strict, so circles of radius 1 whose centres are 2 apart do not touch.
    return glm::length(a.centre - b.centre) < a.radius + b.radius;
}

bool RayMeets(const Segment& s, const Circle& c) {
    return RayEntry(s, c).has_value();
}

bool RayMeets(const Segment& s, const Box& b) {
    return RayEntry(s, b).has_value();
}

std::optional<float> RayEntry(const Segment& s, const Circle& c) {
    const engine::Vec2 m = s.from - c.centre;
    const float r2 = c.radius * c.radius;
    if (Dot(m, m) < r2) {
        return std::nullopt;
    }
    const float length = glm::length(s.to - s.from);
    // Written as a negation so that a NaN length is turned down as well.
    if (!(length > 0.0f)) {
        return std::nullopt;
    }
    const engine::Vec2 unit = (s.to - s.from) / length;
    const float b = Dot(m, unit);
    const float disc = b * b - (Dot(m, m) - r2);
    // A positive `b` means heading away from the centre; a negative `disc` means the line misses
    // the circle.
    if (b > 0.0f || disc < 0.0f) {
        return std::nullopt;
    }
    // The nearer crossing. From (0,0) to (10,0) with a circle of radius 2 at (5,0), b is -5 and
    // disc 4, so t is 3; a segment only 2 long would stop short.
    const float t = -b - std::sqrt(disc);
    if (t >= 0.0f && t <= length) {
        return t;
    }
    return std::nullopt;
}

std::optional<float> RayEntry(const Segment& s, const Box& b) {
    const engine::Vec2 half = glm::abs(b.size) * 0.5f;
    const engine::Vec2 start = s.from - b.centre;
    if (std::abs(start.x) < half.x && std::abs(start.y) < half.y) {
        return std::nullopt;
    }
    // Slabs: the part of the segment inside each pair of sides, intersected.
    const engine::Vec2 along = s.to - s.from;
    float enter = 0.0f;
    float leave = 1.0f;
    for (int axis = 0; axis < 2; ++axis) {
        // Running parallel to these sides, the segment either misses outright or is not limited by
        // this axis.
        if (along[axis] == 0.0f) {
            if (std::abs(start[axis]) > half[axis]) {
                return std::nullopt;
            }
            continue;
        }
        float t0 = (-half[axis] - start[axis]) / along[axis];
        float t1 = (half[axis] - start[axis]) / along[axis];
        if (t0 > t1) {
            std::swap(t0, t1);
        }
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) {
            return std::nullopt;
        }
    }
    // `enter` is a fraction of the segment and is scaled to a distance to match the circle
    // version. From (0,0) to (10,0), a box 4 wide and 2 high at (6,0) is entered at 0.4, giving 4.
    return enter * glm::length(along);
}

float Distance(const Segment& a, const Segment& b) {
    if (Cross(a, b)) {
        return 0.0f;
    }
    // Segments that do not cross are nearest at an end point of one of them, so four tests are
    // enough.
    return std::min({PointToSegment(a.from, b), PointToSegment(a.to, b), PointToSegment(b.from, a),
                     PointToSegment(b.to, a)});
}

float PointToSegments(engine::Vec2 p, const std::vector<Segment>& segments) {
    return SegmentToSegments(Segment{p, p}, segments);
}

float SegmentToSegments(const Segment& s, const std::vector<Segment>& segments) {
    // Stays at the largest float when the list is empty, so no segments reads as very far away.
    float best = std::numeric_limits<float>::max();
    for (const Segment& other : segments) {
        best = std::min(best, Distance(s, other));
    }
    return best;
}

}  // namespace game::puzzle
