#include "game/puzzle/trap_placer.h"

#include <algorithm>
#include <cmath>

#include "game/puzzle/trap_schedule.h"

namespace game::puzzle {
namespace {

using engine::Vec2;

constexpr float kRouteMargin = 0.8f;  // how far inside the board's edge a route keeps

bool OnBoard(Vec2 p, const content::BoardRecord& board) {
    const Vec2 d = glm::abs(p - board.center);
    const Vec2 half = board.size * 0.5f - Vec2{kRouteMargin};
    return d.x <= half.x && d.y <= half.y;
}

bool ClearOfWalls(const std::vector<Vec2>& route, const std::vector<content::WallRecord>& walls) {
    const std::vector<Segment> legs = Legs(route);
    for (const content::WallRecord& wall : walls) {
        for (const Segment& leg : legs) {
            for (int s = 0; s <= 10; ++s) {
                if (PointToWall(glm::mix(leg.from, leg.to, s / 10.0f), wall) < kTrapRadius + 0.3f) {
                    return false;
                }
            }
        }
    }
    return true;
}

constexpr float kGrid = 0.5f;
constexpr float kAwayMargin = 0.8f;
// Where along a way the walk ends: far enough ahead of the head (the jaws touch the way's line
// up to half a unit before the walk's end), near enough to stay on the board.
constexpr float kAlongFrom = kTrapMeetsAhead + 0.5f;
constexpr float kAlongTo = 11.0f;

// Far enough from every body and wall for the trap's jaws to stand there.
bool Clear(Vec2 p, const std::vector<Piece>& pieces,
           const std::vector<content::WallRecord>& walls) {
    for (const Piece& piece : pieces) {
        for (const Circle& b : piece.snake.body) {
            if (glm::length(p - b.centre) - b.radius < kTrapRadius + kTrapClear + 0.05f) {
                return false;
            }
        }
    }
    return std::all_of(walls.begin(), walls.end(), [p](const content::WallRecord& wall) {
        return PointToWall(p, wall) >= kTrapRadius + 0.3f;
    });
}

// The walk keeps well off every way but the one it crosses: a snake whose way it does not cross
// is never held up by it, and never meets it leaving, whenever it is tapped.
bool ClearOfOtherWays(const std::vector<Vec2>& route, const std::vector<Piece>& pieces,
                      int chosen) {
    for (int j = 0; j < static_cast<int>(pieces.size()); ++j) {
        if (j != chosen &&
            RouteToWay(route, pieces[static_cast<std::size_t>(j)]) < kTrapReach + kWayMiss) {
            return false;
        }
    }
    return true;
}

template <class Keep>
std::vector<Vec2> Within(const std::vector<Vec2>& spots, Vec2 from, float lo, float hi, Keep keep) {
    std::vector<Vec2> out;
    for (const Vec2 p : spots) {
        const float d = glm::length(p - from);
        if (d >= lo && d <= hi && keep(p)) {
            out.push_back(p);
        }
    }
    return out;
}

std::vector<Vec2> Rounded(std::vector<Vec2> points) {
    for (Vec2& p : points) {
        p = glm::round(p * 100.0f) / 100.0f;
    }
    return points;
}

}  // namespace

bool TrapFair(const content::TrapRecord& trap, const std::vector<Piece>& pieces) {
    const TrapWalk walk{trap.route, trap.delay};
    for (const Piece& p : pieces) {
        if (TrapCrosses(walk, p.snake.way) &&
            LongestClearSpell(walk, p.snake.way) < kFairClearSeconds) {
            return false;
        }
    }
    return true;
}

std::optional<content::TrapRecord> PlaceFairTrap(const std::vector<Piece>& pieces,
                                                 const content::BoardRecord& board,
                                                 const std::vector<content::WallRecord>& walls,
                                                 SeededRandom& random) {
    // The open spots of the board, where a trap can stand clear of every body and wall.
    std::vector<Vec2> open;
    const Vec2 half = board.size * 0.5f - Vec2{kRouteMargin};
    for (float y = -half.y; y <= half.y; y += kGrid) {
        for (float x = -half.x; x <= half.x; x += kGrid) {
            const Vec2 p = board.center + Vec2{x, y};
            if (Clear(p, pieces, walls)) {
                open.push_back(p);
            }
        }
    }
    // Every snake's way in turn, from a random one, at places along it: the walk ends there and
    // reaches back off the way in two legs through open spots, so it rests away from the way for
    // most of its cycle.
    const int count = static_cast<int>(pieces.size());
    const int first = count > 0 ? random.Int(0, count - 1) : 0;
    for (int k = 0; k < count; ++k) {
        const int chosen = (first + k) % count;
        const auto& way = pieces[static_cast<std::size_t>(chosen)].snake.way;
        const Vec2 start = way.front().from;
        const Vec2 dir = glm::normalize(way.back().to - start);
        // Far enough ahead of the head that a snake tapped as the trap sets off from its way
        // reaches the crossing once the trap is out of reach, near enough to stay on the board.
        for (float along = kAlongFrom; along <= kAlongTo; along += 0.5f) {
            const Vec2 onWay = start + dir * along;
            if (!OnBoard(onWay, board)) {
                break;
            }
            if (!Clear(onWay, pieces, walls)) {
                continue;
            }
            // Resting away, the trap stands clearly off the way, not at the edge of its reach.
            const auto offWay = [&way](Vec2 p) {
                return PointToSegments(p, way) >= kTrapReach + kAwayMargin;
            };
            const std::vector<Vec2> middles = Within(open, onWay, 1.8f, 3.0f, offWay);
            for (int tries = 0; tries < 4 && !middles.empty(); ++tries) {
                const Vec2 middle = middles[static_cast<std::size_t>(
                    random.Int(0, static_cast<int>(middles.size()) - 1))];
                // The far leg keeps off the way too: the trap comes onto it once a cycle, at one
                // end.
                const std::vector<Vec2> fars = Within(open, middle, 1.6f, 3.0f, [&](Vec2 p) {
                    return offWay(p) &&
                           glm::length(p - onWay) > glm::length(middle - onWay) + 0.8f &&
                           SegmentToSegments({middle, p}, way) >= kTrapReach + kAwayMargin;
                });
                if (fars.empty()) {
                    continue;
                }
                const Vec2 far = fars[static_cast<std::size_t>(
                    random.Int(0, static_cast<int>(fars.size()) - 1))];
                content::TrapRecord trap;
                trap.route = Rounded({far, middle, onWay});
                trap.delay = std::round(random.Range(1.2f, 1.6f) * 10.0f) / 10.0f;
                if (TrapClearOfBodies(trap.route, pieces) && ClearOfWalls(trap.route, walls) &&
                    ClearOfOtherWays(trap.route, pieces, chosen) && TrapFair(trap, pieces)) {
                    return trap;
                }
            }
        }
    }
    return std::nullopt;
}

}  // namespace game::puzzle
