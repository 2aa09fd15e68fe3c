/*
 * Makes one candidate snake and places it. A length and a shape are drawn, the shape is laid out
 * once with its head at the origin, and up to eight tries turn and shift that same layout. Each
 * try is tested on the body's control points alone, and the first that fits goes on to the full
 * checks, whose answer ends the call. The choices all draw from the one generator passed in, so
 * adding, dropping or reordering a draw shifts the ones that follow.
 */
#include "game/puzzle/snake_composer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "game/puzzle/body_layout.h"
#include "game/puzzle/snake_shape.h"

namespace game::puzzle {
namespace {

using engine::Vec2;

constexpr float kPi = std::numbers::pi_v<float>;

float Angle(Vec2 v) {
    return std::atan2(v.y, v.x);
}

int PickLength(SeededRandom& random, const LevelTarget& t, bool crowded) {
    if (crowded) {
        return random.Int(t.minLength, std::min(t.maxLength, t.minLength + 4));
    }
    // For lengths 6 to 13 the middle is 20 / 2 = 10, so a long snake draws from 10 to 13 and a
    // short one from 6 to 9. When both limits are 8 the middle is 8 too, and the max below keeps
    // the short range from ending at 7.
    const int middle = (t.minLength + t.maxLength + 1) / 2;
    return random.Chance(t.longShare) ? random.Int(middle, t.maxLength)
                                      : random.Int(t.minLength, std::max(t.minLength, middle - 1));
}

struct Weighted {
    ShapeKind kind;
    int weight;
};

// Long bodies coil and wave more; every level keeps a mix.
std::array<Weighted, 8> Weights(const LevelTarget& t, bool straightAllowed) {
    // The weights are relative, since PickShape sums them. A zero weight rules a kind out, because
    // subtracting it cannot take the roll below zero.
    const bool curves = t.chapter.twist == Twist::LongCurves;
    return {{{ShapeKind::Straight, straightAllowed ? 10 : 0},
             {ShapeKind::Wave, curves ? 18 : 14},
             {ShapeKind::LTurn, 10},
             {ShapeKind::STurn, 14},
             {ShapeKind::UTurn, 11},
             {ShapeKind::Hook, 14},
             {ShapeKind::Arc, 12},
             {ShapeKind::Spiral, curves ? 22 : 10}}};
}

// The shape's own choices: how tight, how far it turns, which way.
void Shape(SeededRandom& random, ShapeSpec& spec) {
    spec.radius = random.Range(kDrawnCornerRadius, 3.0f);
    spec.turnSide = random.Chance(0.5) ? 1.0f : -1.0f;
    spec.lead = random.Range(0.1f, 0.9f);
    switch (spec.kind) {
        case ShapeKind::Wave: {
            spec.waveLength = random.Range(6.0f, 9.0f);
            // A sine of amplitude A and wavelength W bends no tighter than W^2 / (4 pi^2 A).
            const float widest =
                spec.waveLength * spec.waveLength / (4.0f * kPi * kPi * kDrawnCornerRadius);
            spec.waveAmplitude = std::min(random.Range(0.45f, 0.9f), widest);
            break;
        }
        case ShapeKind::STurn:
            spec.turnAngle = random.Range(0.35f, 0.6f) * kPi;
            break;
        case ShapeKind::Hook:
            spec.turnAngle = random.Range(0.75f, 1.0f) * kPi;
            break;
        case ShapeKind::Arc:
            spec.radius = random.Range(2.6f, 5.0f);
            spec.turnAngle = random.Range(0.4f, 0.8f) * kPi;
            break;
        case ShapeKind::Spiral:
            // The innermost coil is the tightest bend, and the curve through the points rounds
            // it a little tighter still.
            spec.radius = random.Range(2.4f, 2.7f);
            spec.spiralTurns = random.Range(0.75f, 1.1f);
            break;
        default:
            break;
    }
}

// A shape that the body's length allows, chosen by the weights; straight when none does.
ShapeSpec PickShape(SeededRandom& random, const LevelTarget& t, bool straightAllowed,
                    float bodyLength) {
    const std::array<Weighted, 8> weights = Weights(t, straightAllowed);
    int total = 0;
    for (const Weighted& w : weights) {
        total += w.weight;
    }
    ShapeSpec spec;
    spec.bodyLength = bodyLength;
    for (int tries = 0; tries < 6; ++tries) {
        // Walks the weights until the roll is used up: with weights 10, 14, 10 a roll of 12
        // becomes 2 after the first and -12 after the second, so the second kind is taken.
        int roll = random.Int(0, total - 1);
        for (const Weighted& w : weights) {
            roll -= w.weight;
            if (roll < 0) {
                spec.kind = w.kind;
                break;
            }
        }
        Shape(random, spec);
        // MinBodyLength is the same limit BuildShapePath refuses by, so a shape that passes here
        // is long enough to draw. A wave also needs three quarters of its wavelength, 6 units for
        // a wavelength of 8.
        if (bodyLength >= MinBodyLength(spec) &&
            (spec.kind != ShapeKind::Wave || bodyLength >= spec.waveLength * 0.75f)) {
            return spec;
        }
    }
    // After six misses the choice falls to a kind whose least length is 1, as a wave at least as
    // long as the body.
    spec.kind = straightAllowed ? ShapeKind::Straight : ShapeKind::Wave;
    spec.waveLength = std::max(4.0f, bodyLength);
    spec.waveAmplitude = 0.5f;
    return spec;
}

// Where along `points` (tail first) a body `distance` from the tail lies, and which way it runs.
struct Along {
    Vec2 at{0.0f};
    Vec2 heading{0.0f, 1.0f};
};

// Interpolates between points: on points one unit apart, distance 2.3 falls 0.3 into the third
// segment. Repeated points are passed over, which avoids dividing by a zero step, and a distance
// beyond `last` gives that point with the last segment's direction.
Along AlongPath(const std::vector<Vec2>& points, int last, float distance) {
    float walked = 0.0f;
    for (int i = 1; i <= last; ++i) {
        const Vec2 a = points[static_cast<std::size_t>(i - 1)];
        const Vec2 b = points[static_cast<std::size_t>(i)];
        const float step = glm::length(b - a);
        if (step > 0.0f && walked + step >= distance) {
            return {glm::mix(a, b, (distance - walked) / step), (b - a) / step};
        }
        walked += step;
    }
    const Vec2 a = points[static_cast<std::size_t>(std::max(0, last - 1))];
    const Vec2 b = points[static_cast<std::size_t>(last)];
    return {b, glm::length(b - a) > 0.0f ? glm::normalize(b - a) : Vec2{0.0f, 1.0f}};
}

// A place on a placed snake to lay the new one across: on its body (a pile) or on its way out
// (a blocker).
std::optional<Along> PickAnchor(SeededRandom& random, const Composition& c) {
    // Needs at least one placed snake, which ProposeSnake checks before it asks for an anchor.
    const Piece& host =
        c.placed[static_cast<std::size_t>(random.Int(0, static_cast<int>(c.placed.size()) - 1))];
    if (random.Chance(c.target.wayAnchorShare)) {
        const Vec2 start = host.snake.way.front().from;
        const Vec2 dir = glm::normalize(host.snake.way.back().to - start);
        return Along{start + dir * random.Range(2.0f, 9.0f), dir};
    }
    const auto& line = host.line;
    if (line.points.size() < 4) {
        return std::nullopt;
    }
    // Percentages in whole numbers: 40 samples give indices 6 to 32, which leaves out both ends of
    // the line. One index reads both lists, so points and headings must stay parallel.
    const auto at =
        static_cast<std::size_t>(random.Int(static_cast<int>(line.points.size() * 15 / 100),
                                            static_cast<int>(line.points.size() * 80 / 100)));
    return Along{line.points[at], line.headings[at]};
}

std::vector<Vec2> Rounded(const std::vector<Vec2>& points) {
    std::vector<Vec2> out;
    out.reserve(points.size());
    for (const Vec2 p : points) {
        out.push_back(glm::round(p * 100.0f) / 100.0f);
    }
    return out;
}

constexpr int kPlacementTries = 8;

// The snake on its final place: its path with the way out, and the checks the rough placing
// could not make.
std::optional<Piece> Finish(const ShapePath& local, Vec2 head, Vec2 heading, int length,
                            const Composition& c) {
    const ShapePath shape = MoveShapePath(local, head, heading);
    if (shape.points.empty()) {
        return std::nullopt;
    }
    content::SnakeRecord record;
    record.path.type = engine::SplineType::CatmullRom;
    // Rounding comes before MakePiece, so the checks below judge the same points the record keeps.
    record.path.points = Rounded(shape.points);
    record.length = length;
    record.canTangle = true;
    std::optional<Piece> piece = MakePiece(std::move(record));
    if (!piece || !InsideBoard(*piece, c.target.board) || !LeavesBoard(*piece)) {
        return std::nullopt;
    }
    for (const content::WallRecord& wall : c.walls) {
        if (!BodyClearOfWall(*piece, wall) || !WayClearOfWall(*piece, wall)) {
            return std::nullopt;
        }
    }
    return piece;
}

}  // namespace

std::optional<Piece> ProposeSnake(SeededRandom& random, const Composition& c) {
    const LevelTarget& t = c.target;
    const int length = PickLength(random, t, c.crowded);
    ShapeSpec spec =
        PickShape(random, t, c.straightAllowed, kBoneSpacing * static_cast<float>(length + 4));
    // Lay the shape out at the origin heading up, then turn and move it onto the board: across
    // an anchor at a readable angle, or anywhere it fits.
    spec.head = Vec2{0.0f};
    spec.heading = Vec2{0.0f, 1.0f};
    const ShapePath local = BuildShapePath(spec);
    if (local.points.empty()) {
        return std::nullopt;
    }
    // The way out is cut off here because it is meant to leave the board; only the points up to
    // and including the head must fit.
    const std::vector<Vec2> body(local.points.begin(), local.points.begin() + local.headPoint + 1);
    const Vec2 half = t.board.size * 0.5f - Vec2{kBoneRadius + 0.1f};
    const bool anchored = !c.placed.empty() && random.Chance(t.anchorShare);
    for (int tries = 0; tries < kPlacementTries; ++tries) {
        float turn = 0.0f;
        Vec2 head{0.0f};
        if (anchored) {
            const std::optional<Along> anchor = PickAnchor(random, c);
            if (!anchor) {
                continue;
            }
            const Along crossing =
                AlongPath(body, local.headPoint, spec.bodyLength * random.Range(0.15f, 0.85f));
            const float angle =
                random.Range(0.3f, 0.5f) * kPi * (random.Chance(0.5) ? 1.0f : -1.0f);
            // The turn makes the body's direction at the crossing equal the anchor's plus `angle`,
            // 54 to 90 degrees to either side: anchor 0, angle 60 and crossing 90 degrees give a
            // turn of -30. The local head is the origin, so subtracting the turned crossing point
            // puts that point on the anchor.
            turn = Angle(Rotate(anchor->heading, angle)) - Angle(crossing.heading);
            head = anchor->at - Rotate(crossing.at, turn);
        } else {
            turn = random.Range(0.0f, 2.0f * kPi);
            Extent turned;
            for (const Vec2 p : body) {
                turned.Add(Rotate(p, turn));
            }
            // Head positions that keep the turned body inside the margin: with half 9.5, centre 0
            // and a body reaching from -3 to 2 in x, the head may lie from -6.5 to 7.5. A low
            // bound above the high one means the body is too large at this turn.
            const Vec2 lo = t.board.center - half - turned.lo;
            const Vec2 hi = t.board.center + half - turned.hi;
            if (lo.x > hi.x || lo.y > hi.y) {
                continue;
            }
            head = {random.Range(lo.x, hi.x), random.Range(lo.y, hi.y)};
        }
        const bool fits = std::all_of(body.begin(), body.end(), [&](Vec2 p) {
            const Vec2 at = head + Rotate(p, turn);
            const Vec2 d = glm::abs(at - t.board.center);
            return d.x <= half.x && d.y <= half.y &&
                   std::all_of(c.walls.begin(), c.walls.end(), [at](const auto& wall) {
                       return PointToWall(at, wall) >= kWallBodyClear + kBoneRadius;
                   });
        });
        if (fits) {
            // The layout heads up, so turning that direction gives the heading on the board. An
            // empty result from Finish is returned as it is, without another try.
            return Finish(local, head, Rotate(Vec2{0.0f, 1.0f}, turn), length, c);
        }
    }
    return std::nullopt;
}

}  // namespace game::puzzle
