/*
 * Checks whether a level's snakes, traps and walls can be read without guessing, and words each
 * breach as a fault. MakePiece turns a record into a Piece, whose colliders, way out, centre line
 * and two boxes are what the later checks measure. The boxes must match that geometry, because
 * RelateBodies and WayMargin use them to skip distant pairs. Measuring is kept apart from judging:
 * those two return distances, and BodyFault and WayAmbiguous hold them against the limits.
 * CheckLayout runs the whole sequence and needs a piece for each snake before it compares any of
 * them.
 */
#include "game/puzzle/layout_rules.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/puzzle/trap_placer.h"
#include "game/puzzle/trap_schedule.h"

namespace game::puzzle {
namespace {

using content::SnakeRecord;
using engine::Vec2;

std::string Name(int i) {
    return "snake " + std::to_string(i);
}

// Samples of a way's line every 0.2 units, for distances to a rectangle.
template <class Visit>
bool AllAlongWay(const Piece& p, Visit visit) {
    for (const Segment& w : p.snake.way) {
        const float len = glm::length(w.to - w.from);
        // At least one step, so a segment of no length does not divide by zero below. Both ends
        // are visited: a segment 0.5 long gets 3 steps and so 4 samples, about 0.17 apart.
        const int steps = std::max(1, static_cast<int>(std::ceil(len / 0.2f)));
        for (int s = 0; s <= steps; ++s) {
            if (!visit(glm::mix(w.from, w.to, static_cast<float>(s) / static_cast<float>(steps)))) {
                return false;
            }
        }
    }
    return true;
}

// How far ahead of the head the trap's walk first comes onto the way: the nearest place of the
// walk, sampled every 0.2 units, lying on the way's line.
float MeetsWayAhead(const std::vector<Vec2>& route, const Piece& p) {
    // Needs a way with at least one segment, which MakePiece guarantees for the pieces it returns.
    const Vec2 head = p.snake.way.front().from;
    float nearest = std::numeric_limits<float>::max();
    for (const Segment& leg : Legs(route)) {
        const float len = glm::length(leg.to - leg.from);
        const int steps = std::max(1, static_cast<int>(std::ceil(len / 0.2f)));
        for (int s = 0; s <= steps; ++s) {
            const Vec2 q =
                glm::mix(leg.from, leg.to, static_cast<float>(s) / static_cast<float>(steps));
            // The distance kept is the straight line from the head to the trap's place, not the
            // length travelled along the way. If no sample comes within kTrapRadius of the way,
            // the result stays at the largest float.
            if (PointToSegments(q, p.snake.way) < kTrapRadius) {
                nearest = std::min(nearest, glm::length(q - head));
            }
        }
    }
    return nearest;
}

}  // namespace

// Builds a board holding this record alone, so colliders and way out come from the same code that
// lays out a full level. `rank` keeps its default of 0.
std::optional<Piece> MakePiece(SnakeRecord record) {
    std::optional<Board> alone = Board::Build(std::vector<SnakeRecord>{record});
    if (!alone || alone->size() != 1) {
        return std::nullopt;
    }
    Piece p;
    p.snake = alone->snake(0);
    p.line = SampleBodyLine(record);
    // Moved last, since the board and the centre line above are both made from `record`.
    p.record = std::move(record);
    // Later code takes the first and last segment of the way without asking, and a box with no
    // points added has its low corner above its high one, so an empty piece must not get out.
    if (p.line.points.empty() || p.snake.way.empty()) {
        return std::nullopt;
    }
    for (const Vec2 c : p.line.points) {
        p.bodyBox.Add(c);
    }
    for (const Segment& w : p.snake.way) {
        p.wayBox.Add(w.from);
        p.wayBox.Add(w.to);
    }
    return p;
}

// A route of n points gives n - 1 legs: the last point is not joined back to the first, and an
// empty route gives none.
std::vector<Segment> Legs(const std::vector<Vec2>& route) {
    std::vector<Segment> legs;
    for (std::size_t i = 0; i + 1 < route.size(); ++i) {
        legs.push_back({route[i], route[i + 1]});
    }
    if (route.size() == 1) {
        legs.push_back({route[0], route[0]});
    }
    return legs;
}

// Folds the point into one quadrant around the wall's centre and keeps only what sticks out past
// half the size. For a wall of 4 by 2 at the origin, the point (5, 5) sticks out by (3, 4), so it
// lies 5 away.
float PointToWall(Vec2 p, const content::WallRecord& wall) {
    const Vec2 d = glm::max(glm::abs(p - wall.center) - wall.size * 0.5f, Vec2{0.0f});
    return glm::length(d);
}

// Not symmetric: it sets one snake's way against the other's body, so a pair needs both calls. The
// largest float stands for a miss too wide to matter.
float WayMargin(const Piece& way, const Piece& balls) {
    if (!way.wayBox.Near(balls.bodyBox, kWayMiss + 1.0f)) {
        return std::numeric_limits<float>::max();
    }
    // Colliders far from the way's extent cannot bring the margin under kWayMiss.
    const float reach = kWayMiss + 1.0f;
    // The reach is 1.5, so a skipped centre lies more than 1.5 from the way and its margin stays
    // above kWayMiss as long as its radius is at most 1. Wider colliders would need a longer
    // reach.
    const Extent& e = way.wayBox;
    float best = std::numeric_limits<float>::max();
    for (const Circle& b : balls.snake.body) {
        const Vec2 c = b.centre;
        if (c.x < e.lo.x - reach || c.x > e.hi.x + reach || c.y < e.lo.y - reach ||
            c.y > e.hi.y + reach) {
            continue;
        }
        best = std::min(best, PointToSegments(c, way.snake.way) - b.radius);
    }
    return best;
}

// When the boxes are far apart the relation keeps its defaults, which Touching and BodyFault read
// as two bodies with nothing to do with each other.
BodyRelation RelateBodies(const Piece& a, const Piece& b) {
    BodyRelation r;
    if (!a.bodyBox.Near(b.bodyBox, kApart)) {
        return r;
    }
    r.near = true;
    // Only the parts of one body that come near the other's extent can touch it or run close,
    // so the rest is skipped. Colliders further apart than half a unit beyond touching leave
    // `touch` at its "far" value: no rule asks how far.
    const auto near = [](Vec2 p, const Extent& e, float margin) {
        return p.x >= e.lo.x - margin && p.x <= e.hi.x + margin && p.y >= e.lo.y - margin &&
               p.y <= e.hi.y + margin;
    };
    // Covers the widest pair only while no collider's radius exceeds kHeadRadius.
    constexpr float kReach = 2.0f * kHeadRadius;
    for (const Circle& x : a.snake.body) {
        if (!near(x.centre, b.bodyBox, kReach + 0.5f)) {
            continue;
        }
        for (const Circle& y : b.snake.body) {
            const Vec2 d = x.centre - y.centre;
            const float reach = x.radius + y.radius;
            const float d2 = glm::dot(d, d);
            // Compared in squares, so the root is taken only for close pairs. With two radii of
            // 0.5 and centres 0.8 apart, `touch` becomes 0.8 - 1.0 = -0.2.
            if (d2 < (reach + 0.5f) * (reach + 0.5f)) {
                r.touch = std::min(r.touch, std::sqrt(d2) - reach);
            }
        }
    }
    const auto& la = a.line.points;
    const auto& lb = b.line.points;
    // The larger of the two limits, so that skipping a sample can hide neither a centre distance
    // under kApart nor a place where the angle is judged.
    const float margin = std::max(kApart, kCrossNear);
    float centre2 = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < la.size(); ++i) {
        if (!near(la[i], b.bodyBox, margin)) {
            continue;
        }
        for (std::size_t j = 0; j < lb.size(); ++j) {
            const Vec2 d = la[i] - lb[j];
            const float d2 = glm::dot(d, d);
            centre2 = std::min(centre2, d2);
            if (d2 < kCrossNear * kCrossNear) {
                // The absolute value makes two snakes running in opposite directions count as
                // parallel. The largest value wins, so one stretch side by side marks the pair
                // even if they cross squarely elsewhere.
                r.parallel = std::max(r.parallel,
                                      std::abs(glm::dot(a.line.headings[i], b.line.headings[j])));
            }
        }
    }
    r.centre = centre2 < std::numeric_limits<float>::max() ? std::sqrt(centre2) : r.centre;
    return r;
}

// The text completes "snake 1 and snake 2 ...". An overlap of 0.05 is a graze; one of 0.3 passes
// if `parallel` is 0.6 and fails at 0.8. Without overlap only the centre lines count: 1.1 apart is
// a fault, 1.3 is not.
const char* BodyFault(const BodyRelation& r) {
    if (!r.near) {
        return nullptr;
    }
    if (r.touch < 0.0f) {
        if (r.touch > -kTouchDepth) {
            return "only graze each other";
        }
        if (r.parallel > kCrossCosine) {
            return "lie along each other";
        }
        return nullptr;
    }
    return r.centre < kApart ? "lie closer than a body's width without touching" : nullptr;
}

// Both limits are themselves acceptable: a margin of -0.5 is a clear hit and 0.5 a clear miss,
// while 0.2 is neither.
bool WayAmbiguous(float margin) {
    return margin > -kTouchDepth && margin < kWayMiss;
}

bool InsideBoard(const Piece& p, const content::BoardRecord& board) {
    const Vec2 half = board.size * 0.5f - Vec2{kBoneRadius};
    return std::all_of(p.line.points.begin(), p.line.points.end(), [&](Vec2 c) {
        const Vec2 d = glm::abs(c - board.center);
        return d.x <= half.x && d.y <= half.y;
    });
}

// Only the end of the last segment counts, and passing the limit on one axis is enough. The limits
// are measured from the world's origin, not from the centre of the level's board.
bool LeavesBoard(const Piece& p) {
    if (p.snake.way.empty()) {
        return false;
    }
    const Vec2 end = p.snake.way.back().to;
    return std::abs(end.x) > 9.6f || std::abs(end.y) > 17.1f;
}

bool BodyClearOfWall(const Piece& p, const content::WallRecord& wall) {
    return std::all_of(p.snake.body.begin(), p.snake.body.end(), [&wall](const Circle& b) {
        return PointToWall(b.centre, wall) - b.radius >= kWallBodyClear;
    });
}

// Measured from the way's line with no radius taken off, unlike the body check above, so
// kWallWayClear has to include the room the moving body takes.
bool WayClearOfWall(const Piece& p, const content::WallRecord& wall) {
    return AllAlongWay(p, [&wall](Vec2 q) { return PointToWall(q, wall) >= kWallWayClear; });
}

bool TrapClearOfBodies(const std::vector<Vec2>& route, const std::vector<Piece>& pieces) {
    const std::vector<Segment> legs = Legs(route);
    for (const Piece& p : pieces) {
        for (const Circle& b : p.snake.body) {
            if (PointToSegments(b.centre, legs) - b.radius < kTrapRadius + kTrapClear) {
                return false;
            }
        }
    }
    return true;
}

// Stays at the largest float for a route without points, which CheckLayout then reports as
// crossing no way out.
float RouteToWay(const std::vector<Vec2>& route, const Piece& p) {
    float best = std::numeric_limits<float>::max();
    for (const Segment& leg : Legs(route)) {
        best = std::min(best, SegmentToSegments(leg, p.snake.way));
    }
    return best;
}

// Appends to `faults` without clearing it, and one pair may add several entries.
void FindFaults(const std::vector<Piece>& pieces, std::vector<std::string>& faults) {
    const int n = static_cast<int>(pieces.size());
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            const Piece& a = pieces[static_cast<std::size_t>(i)];
            const Piece& b = pieces[static_cast<std::size_t>(j)];
            if (i != j && WayAmbiguous(WayMargin(a, b))) {
                faults.push_back(Name(i) + "'s way out grazes " + Name(j));
            }
            // Ways are checked in both directions, but the body rules are symmetric and run once
            // per pair: three snakes give six way checks and three body checks.
            if (j <= i) {
                continue;
            }
            const BodyRelation r = RelateBodies(a, b);
            if (const char* why = BodyFault(r)) {
                faults.push_back(Name(i) + " and " + Name(j) + " " + why);
            }
            if (Touching(r) && a.record.priority == b.record.priority) {
                faults.push_back(Name(i) + " and " + Name(j) + " touch on the same priority");
            }
            if (Touching(r) && a.record.color == b.record.color) {
                faults.push_back(Name(i) + " and " + Name(j) + " touch in the same colour");
            }
        }
    }
}

LayoutReport CheckLayout(const content::LevelRecord& level) {
    LayoutReport report;
    // Named in build order, longest first, as every other tool names them.
    std::vector<SnakeRecord> snakes = level.snakes;
    // Stable, so snakes of equal length keep the level's order and their numbers in the faults do
    // not shift between runs.
    std::stable_sort(snakes.begin(), snakes.end(), [](const SnakeRecord& a, const SnakeRecord& b) {
        return a.length > b.length;
    });
    std::vector<Piece> pieces;
    for (std::size_t i = 0; i < snakes.size(); ++i) {
        std::optional<Piece> piece = MakePiece(snakes[i]);
        if (!piece) {
            report.faults.push_back(Name(static_cast<int>(i)) + " has no body or no way out");
            // Stops here because a skipped snake would shift the index of each later piece, and
            // the faults name snakes by that index.
            return report;
        }
        pieces.push_back(std::move(*piece));
    }
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (!InsideBoard(pieces[i], level.board)) {
            report.faults.push_back(Name(static_cast<int>(i)) + " lies outside the board");
        }
        if (!LeavesBoard(pieces[i])) {
            report.faults.push_back(Name(static_cast<int>(i)) + "'s way out ends on the board");
        }
    }
    FindFaults(pieces, report.faults);
    for (std::size_t t = 0; t < level.traps.size(); ++t) {
        const auto& route = level.traps[t].route;
        if (!TrapClearOfBodies(route, pieces)) {
            report.faults.push_back("trap " + std::to_string(t) + " walks onto a body");
        }
        bool crossesWay = false;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            const float near = RouteToWay(route, pieces[i]);
            crossesWay = crossesWay || near < kTrapRadius;
            // The walk is sampled only for a way the trap crosses; otherwise 1e9 stands in and the
            // test fails.
            if (const float ahead = near < kTrapRadius ? MeetsWayAhead(route, pieces[i]) : 1e9f;
                ahead < kTrapMeetsAhead) {
                // Prints one decimal, cut off rather than rounded: 2.37 becomes 23 tenths, then
                // "2" and "3".
                report.faults.push_back(
                    "trap " + std::to_string(t) + " meets " + Name(static_cast<int>(i)) +
                    "'s way out " + std::to_string(static_cast<int>(ahead * 10) / 10) + "." +
                    std::to_string(static_cast<int>(ahead * 10) % 10) + " units ahead of its head");
            }
            // Near a way it does not cross, the trap would meet the snake leaving while the
            // rules let it go without waiting.
            if (near >= kTrapRadius && near < kTrapReach + kWayMiss) {
                report.faults.push_back("trap " + std::to_string(t) + " passes close to " +
                                        Name(static_cast<int>(i)) + "'s way out");
            }
        }
        if (!crossesWay) {
            report.faults.push_back("trap " + std::to_string(t) + " crosses no way out");
        }
        if (!TrapFair(level.traps[t], pieces)) {
            report.faults.push_back(
                "trap " + std::to_string(t) + " keeps a way clear for less than " +
                std::to_string(static_cast<int>(kFairClearSeconds * 10) / 10) + "." +
                std::to_string(static_cast<int>(kFairClearSeconds * 10) % 10) + " s of its walk");
        }
    }
    for (std::size_t w = 0; w < level.walls.size(); ++w) {
        const content::WallRecord& wall = level.walls[w];
        // Gives one fault per wall, however many snakes it hinders, and does not name them.
        const bool clear = std::all_of(pieces.begin(), pieces.end(), [&wall](const Piece& p) {
            return BodyClearOfWall(p, wall) && WayClearOfWall(p, wall);
        });
        if (!clear) {
            report.faults.push_back("wall " + std::to_string(w) + " is in a snake's way");
        }
    }
    return report;
}

}  // namespace game::puzzle
