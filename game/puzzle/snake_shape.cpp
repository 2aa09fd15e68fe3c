/*
 * Turns a shape's measurements into the control points of a path, tail first. The ideal outline is
 * traced densely in a frame of its own, resampled at about one unit, turned about its head end
 * onto the wanted head and heading, and extended by a straight way out. `headPoint` marks where
 * the body ends, so a built path can be moved by carrying the body alone and adding a new way out.
 * The least lengths and the drawing code rest on the same arithmetic and must change together.
 */
#include "game/puzzle/snake_shape.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace game::puzzle {
namespace {

using engine::Vec2;

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kStep = 0.05f;        // dense sampling of the ideal outline
constexpr float kMinStraight = 0.4f;  // the shortest straight piece at either end of a turn
// Between the two turns of an S: long enough that the curve through the points keeps both
// corners as wide as drawn.
constexpr float kSMiddle = 1.2f;

// Draws an outline piece by piece from the tail: straight runs and arcs.
class Turtle {
  public:
    explicit Turtle(float heading) : heading_(heading) { line_.push_back(at_); }

    void Straight(float length) {
        // Rounding the count up keeps steps no longer than kStep while the run still covers
        // `length`: 0.12 becomes three steps of 0.04.
        const int steps = std::max(1, static_cast<int>(std::ceil(length / kStep)));
        const Vec2 step = Direction() * (length / static_cast<float>(steps));
        for (int i = 0; i < steps; ++i) {
            at_ += step;
            line_.push_back(at_);
        }
    }
    // Turns by `angle` (counter-clockwise positive) on a circle of `radius`.
    void Arc(float radius, float angle) {
        const float length = radius * std::abs(angle);
        const int steps = std::max(1, static_cast<int>(std::ceil(length / kStep)));
        const float turn = angle / static_cast<float>(steps);
        const float chord = 2.0f * radius * std::sin(std::abs(turn) / 2.0f);
        for (int i = 0; i < steps; ++i) {
            // A chord lies half a step's turn away from the tangent at either end, so half the
            // turn comes before the move and half after. This puts each point on the circle and
            // leaves the heading tangent to it.
            heading_ += turn / 2.0f;
            at_ += Direction() * chord;
            heading_ += turn / 2.0f;
            line_.push_back(at_);
        }
    }

    Vec2 Direction() const { return {std::cos(heading_), std::sin(heading_)}; }
    const std::vector<Vec2>& line() const { return line_; }

  private:
    Vec2 at_{0.0f};
    float heading_;
    std::vector<Vec2> line_;
};

// The coil of a spiral alone, without the straight run to the head.
float SpiralLength(const ShapeSpec& s) {
    // Sums a radius that grows evenly by spiralSpacing a turn: one turn at radius 2.4 is 15.1
    // units, and a spacing of 1 would add another 3.1.
    const float total = 2.0f * kPi * s.spiralTurns;
    return s.radius * total + s.spiralSpacing / (2.0f * kPi) * total * total / 2.0f;
}

// The ideal outline from tail to head in a frame of its own, and the heading at the head.
struct Outline {
    std::vector<Vec2> line;
    Vec2 endHeading{0.0f, 1.0f};
};

Outline DrawOutline(const ShapeSpec& s) {
    const float up = kPi / 2.0f;
    const float side = s.turnSide >= 0.0f ? 1.0f : -1.0f;
    const float r = s.radius;
    const float lead = std::clamp(s.lead, 0.0f, 1.0f);
    Outline out;
    switch (s.kind) {
        case ShapeKind::Straight: {
            Turtle t(up);
            t.Straight(s.bodyLength);
            out.line = t.line();
            out.endHeading = t.Direction();
            break;
        }
        case ShapeKind::Wave: {
            // x = A (cos(2 pi y / wavelength) - 1) for y up to 0: level with the heading at the
            // head.
            const float k = 2.0f * kPi / s.waveLength;
            float y = 0.0f;
            float length = 0.0f;
            std::vector<Vec2> reversed{{0.0f, 0.0f}};
            // Walks down from the head, where position and heading are fixed, adding up length
            // along the curve rather than height; the points are then reversed to run tail first.
            while (length < s.bodyLength) {
                y -= kStep * 0.5f;
                const Vec2 p{s.waveAmplitude * side * (std::cos(k * y) - 1.0f), y};
                length += glm::length(p - reversed.back());
                reversed.push_back(p);
            }
            out.line.assign(reversed.rbegin(), reversed.rend());
            out.endHeading = Vec2{0.0f, 1.0f};
            break;
        }
        case ShapeKind::LTurn: {
            const float straight = s.bodyLength - r * up;
            // `lead` shares out the straight length the turn leaves over: 0 puts only kMinStraight
            // before the turn, 1 only kMinStraight after it. A body of 8 with radius 2 has 4.86
            // left, so a lead of 0.5 starts with 0.4 + 4.06 * 0.5 = 2.43.
            const float a = kMinStraight + (straight - 2.0f * kMinStraight) * lead;
            // Starts sideways so that the quarter turn ends heading up.
            Turtle t(up - side * up);
            t.Straight(a);
            t.Arc(r, side * up);
            t.Straight(straight - a);
            out.line = t.line();
            out.endHeading = t.Direction();
            break;
        }
        case ShapeKind::STurn: {
            const float straight = s.bodyLength - 2.0f * r * s.turnAngle - kSMiddle;
            const float a = kMinStraight + (straight - 2.0f * kMinStraight) * lead;
            // The two turns are equal and opposite, so the head runs parallel to the tail.
            Turtle t(up);
            t.Straight(a);
            t.Arc(r, side * s.turnAngle);
            t.Straight(kSMiddle);
            t.Arc(r, -side * s.turnAngle);
            t.Straight(straight - a);
            out.line = t.line();
            out.endHeading = t.Direction();
            break;
        }
        case ShapeKind::UTurn: {
            const float straight = s.bodyLength - r * kPi;
            const float a = kMinStraight + (straight - 2.0f * kMinStraight) * lead;
            Turtle t(-up);
            t.Straight(a);
            t.Arc(r, side * kPi);
            t.Straight(straight - a);
            out.line = t.line();
            out.endHeading = t.Direction();
            break;
        }
        case ShapeKind::Hook: {
            Turtle t(up);
            t.Straight(kMinStraight);
            t.Arc(r, side * s.turnAngle);
            // The spare length all goes to the head's side; MinBodyLength leaves at least
            // kMinStraight for it.
            t.Straight(s.bodyLength - kMinStraight - r * s.turnAngle);
            out.line = t.line();
            out.endHeading = t.Direction();
            break;
        }
        case ShapeKind::Arc: {
            const float straight = s.bodyLength - r * s.turnAngle;
            const float a = kMinStraight + (straight - 2.0f * kMinStraight) * lead;
            Turtle t(up);
            t.Straight(a);
            t.Arc(r, side * s.turnAngle);
            t.Straight(straight - a);
            out.line = t.line();
            out.endHeading = t.Direction();
            break;
        }
        case ShapeKind::Spiral: {
            // An Archimedean coil from the tail outward, so the way out from the head runs clear
            // of the turns inside it.
            Turtle t(up);
            const float total = 2.0f * kPi * s.spiralTurns;
            const float widening = s.spiralSpacing / (2.0f * kPi);
            for (float turned = 0.0f; turned < total;) {
                // Each step covers about kStep of arc, and the last is cut to stop at `total`.
                // Taking the radius at the middle of the step makes the arcs add up to
                // SpiralLength, so the straight run after the loop brings the outline to
                // bodyLength.
                const float step = std::min(kStep / (r + widening * turned), total - turned);
                t.Arc(r + widening * (turned + step / 2.0f), side * step);
                turned += step;
            }
            t.Straight(s.bodyLength - SpiralLength(s));
            out.line = t.line();
            out.endHeading = t.Direction();
            break;
        }
    }
    return out;
}

bool Inside(Vec2 p, Vec2 half) {
    return std::abs(p.x) <= half.x && std::abs(p.y) <= half.y;
}

// The straight way out from the head, a unit a point, until past the board's edge.
void AddWayOut(ShapePath& path, Vec2 heading, Vec2 exitBeyond) {
    // Starts from the last point, which must be the head, and needs a unit heading. From y = 7.3
    // heading up with a limit of 10 it adds 8.3, 9.3 and 10.3; a head already outside adds
    // nothing, and 80 points is the most it adds. The limit is measured from the origin.
    Vec2 at = path.points.back();
    for (int guard = 0; guard < 80 && Inside(at, exitBeyond); ++guard) {
        at += heading;
        path.points.push_back(at);
    }
}

}  // namespace

Vec2 Rotate(Vec2 v, float angle) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

// For kinds with turns this is the turns plus the shortest straight pieces; a body below it would
// give DrawOutline too little straight length to share out. A hook of radius 2 turning by pi needs
// 6.28 + 0.8 = 7.08.
float MinBodyLength(const ShapeSpec& spec) {
    const float radius = spec.radius;
    switch (spec.kind) {
        case ShapeKind::Straight:
        case ShapeKind::Wave:
            return 1.0f;
        case ShapeKind::LTurn:
            return radius * kPi / 2.0f + 2.0f * kMinStraight;
        case ShapeKind::STurn:
            return 2.0f * radius * spec.turnAngle + kSMiddle + 2.0f * kMinStraight;
        case ShapeKind::UTurn:
            return radius * kPi + 2.0f * kMinStraight;
        case ShapeKind::Hook:
        case ShapeKind::Arc:
            return radius * spec.turnAngle + 2.0f * kMinStraight;
        case ShapeKind::Spiral:
            return SpiralLength(spec) + kMinStraight;
    }
    return 1.0f;
}

ShapePath BuildShapePath(const ShapeSpec& spec) {
    ShapePath path;
    // An empty path is the answer to a body too short for its shape or a heading too near zero to
    // normalise.
    if (spec.bodyLength < MinBodyLength(spec) || glm::length(spec.heading) < 0.5f) {
        return path;
    }
    const Outline outline = DrawOutline(spec);
    const Vec2 heading = glm::normalize(spec.heading);
    const float turn =
        std::atan2(heading.y, heading.x) - std::atan2(outline.endHeading.y, outline.endHeading.x);
    const Vec2 end = outline.line.back();

    // Even spacing close to one unit, so every segment of the body carries the same mesh copy.
    std::vector<float> along(outline.line.size(), 0.0f);
    for (std::size_t i = 1; i < outline.line.size(); ++i) {
        along[i] = along[i - 1] + glm::length(outline.line[i] - outline.line[i - 1]);
    }
    const float total = along.back();
    // Rounded up so that spans stay within one unit, apart from a small allowance that keeps a
    // length of 8.0004 at 8 spans; 8.4 becomes 9 spans of 0.93.
    const int spans = std::max(1, static_cast<int>(std::ceil(total - 1e-3f)));
    std::size_t j = 0;
    for (int i = 0; i <= spans; ++i) {
        const float want = total * static_cast<float>(i) / static_cast<float>(spans);
        // `want` only grows, so `j` never has to go back and one pass is enough. The bound keeps
        // `j + 1` a valid index.
        while (j + 1 < along.size() - 1 && along[j + 1] < want) {
            ++j;
        }
        const float width = along[j + 1] - along[j];
        const float f = width > 0.0f ? std::clamp((want - along[j]) / width, 0.0f, 1.0f) : 0.0f;
        const Vec2 local = glm::mix(outline.line[j], outline.line[j + 1], f);
        path.points.push_back(spec.head + Rotate(local - end, turn));
    }
    // Drops any rounding left on the head, and must come before AddWayOut, which starts from this
    // last point.
    path.points.back() = spec.head;
    path.headPoint = static_cast<int>(path.points.size()) - 1;
    AddWayOut(path, heading, spec.exitBeyond);
    return path;
}

ShapePath MoveShapePath(const ShapePath& shape, Vec2 head, Vec2 heading, Vec2 exitBeyond) {
    ShapePath moved;
    if (shape.points.empty() || glm::length(heading) < 0.5f) {
        return moved;
    }
    const Vec2 unit = glm::normalize(heading);
    const Vec2 from = shape.points[static_cast<std::size_t>(shape.headPoint)];
    // The old heading is read from the last body segment; a lone head point has none, so it gets
    // no turn.
    const Vec2 was =
        shape.headPoint > 0
            ? glm::normalize(shape.points[static_cast<std::size_t>(shape.headPoint)] -
                             shape.points[static_cast<std::size_t>(shape.headPoint - 1)])
            : unit;
    const float turn = std::atan2(unit.y, unit.x) - std::atan2(was.y, was.x);
    // Only the body is carried over: the old way out was measured from the old place, and
    // AddWayOut makes a new one.
    for (int i = 0; i <= shape.headPoint; ++i) {
        moved.points.push_back(head +
                               Rotate(shape.points[static_cast<std::size_t>(i)] - from, turn));
    }
    moved.points.back() = head;
    moved.headPoint = shape.headPoint;
    AddWayOut(moved, unit, exitBeyond);
    return moved;
}

}  // namespace game::puzzle
