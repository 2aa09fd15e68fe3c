/*
 * Lays a level's snakes, traps and walls out as plain shapes and works out once how they stand in
 * each other's way. Build sorts the snakes, LayOut turns each record into collider circles and
 * path segments, and Relate then compares them pairwise and stores the answers in relations_.
 * Bounding boxes screen the snake pairs before the costlier shape tests. LaidOutAway reuses LayOut
 * for a snake that has slid ahead and leaves the stored relations alone, so those describe the
 * starting layout.
 */
#include "game/puzzle/board.h"

#include <algorithm>
#include <limits>
#include <numeric>

#include "game/puzzle/body_layout.h"
#include "game/puzzle/path_line.h"
#include "game/puzzle/tangle_rules.h"

namespace game::puzzle {
namespace {

// Follower `index` of a snake stands at this percent of its path: the live snake spaces its
// followers by one bone spacing, in single precision, the tail tip clamped to the start.
double FollowerPercent(float spacing, int index) {
    // The count starts at follower 1, which stands at the path's start. With a spacing of 0.1,
    // follower 4 stands at 0.3, while follower 0 would come to -0.1 and is clamped to 0.
    return std::clamp(static_cast<double>(spacing * (static_cast<float>(index) - 1.0f)), 0.0, 1.0);
}

// `away`: how far ahead of home every follower stands, in path percent; a follower never runs
// past the path's end.
BoardSnake LayOut(const content::SnakeRecord& record, int recordIndex, double away = 0.0) {
    BoardSnake snake;
    snake.recordIndex = recordIndex;
    snake.length = record.length;
    snake.priority = record.priority;
    snake.minIndexForExit = record.minIndexForExit;
    snake.canTangle = record.canTangle;
    snake.away = away;

    const PathLine path(record.path);
    // A record of length 3 gives 5 + 3 + 1 = 9 followers, the head being index 8, seven spacings
    // from the start. A negative length counts as 0.
    const int followers = FollowerCount(std::max(record.length, 0));
    const int headIndex = followers - 1;
    const float pathLength = static_cast<float>(path.length());
    // A path without length gets spacing 0, which avoids the division and gives the followers one
    // common percent.
    const float spacing = pathLength > 0.0f ? kBoneSpacing / pathLength : 0.0f;
    const auto at = [spacing, away](int follower) {
        return std::min(FollowerPercent(spacing, follower) + away, 1.0);
    };
    for (int i = kFirstLiveBone; i < followers; ++i) {
        const float radius = (i == headIndex ? kHeadRadius : kBoneRadius) * TailScale(i);
        snake.body.push_back({path.AtPercent(at(i)), radius});
    }
    const engine::Vec2 head = path.AtPercent(at(headIndex));
    snake.lookAhead = {head, head + path.DirectionAt(at(headIndex)) * kLookAhead};
    const int last = path.pointCount() - 1;
    // The chords join whole path points, so the first one starts at the point PointIndexAt gives
    // for the head, not at the head itself. If that is already the last point, the way stays
    // empty.
    for (int a = path.PointIndexAt(at(headIndex)); a < last; ++a) {
        snake.way.push_back({path.point(a), path.point(a + 1)});
    }
    if (away > 0.0) {
        // Follower 0 has percent 0 at home, so here it stands at `away` itself, at most 1. The
        // segments run from it through the path points in falling order, which leaves `from` on
        // point 0 for the stretch added below.
        engine::Vec2 from = path.AtPercent(at(0));
        for (int a = path.PointIndexAt(at(0)); a >= 0; --a) {
            snake.wayBack.push_back({from, path.point(a)});
            from = path.point(a);
        }
        // The tail looks that far behind itself as it backs off, past its home at the end.
        if (path.pointCount() >= 2) {
            const engine::Vec2 back = path.point(0) - path.point(1);
            // Two coinciding first points give no direction, so the stretch is left out rather
            // than divided by zero.
            if (const float length = glm::length(back); length > 0.0f) {
                snake.wayBack.push_back({from, from + back * (kLookBehind / length)});
            }
        }
    }
    return snake;
}

// What a body or a way covers on the board. Shapes whose bounds do not overlap cannot touch or
// meet, so most pairs of snakes are settled by one comparison.
struct Bounds {
    // Starting inside out lets the first Add set both corners, and bounds that never got a point
    // overlap nothing, so a snake with an empty way drops out of the way test.
    engine::Vec2 lo{std::numeric_limits<float>::max()};
    engine::Vec2 hi{std::numeric_limits<float>::lowest()};

    void Add(engine::Vec2 p, float margin = 0.0f) {
        lo = glm::min(lo, p - margin);
        hi = glm::max(hi, p + margin);
    }
    bool Overlaps(const Bounds& o) const {
        return lo.x <= o.hi.x && o.lo.x <= hi.x && lo.y <= o.hi.y && o.lo.y <= hi.y;
    }
};

Bounds BodyBounds(const BoardSnake& snake) {
    Bounds b;
    for (const Circle& c : snake.body) {
        b.Add(c.centre, c.radius);
    }
    return b;
}

// The segments need no margin, because BodyBounds has already widened the box they are compared
// with by the collider radii.
Bounds WayBounds(const BoardSnake& snake) {
    Bounds b;
    for (const Segment& s : snake.way) {
        b.Add(s.from);
        b.Add(s.to);
    }
    return b;
}

bool RouteCrosses(const BoardTrap& trap, const BoardSnake& snake) {
    if (trap.route.empty()) {
        return false;
    }
    // A one-point route is a trap standing still: one leg from the point to itself.
    const std::size_t last = trap.route.size() - 1;
    // Three points make two legs, 0 to 1 and 1 to 2; the last point is not joined back to the
    // first.
    for (std::size_t i = 0; i < std::max<std::size_t>(last, 1); ++i) {
        const Segment leg{trap.route[i], trap.route[std::min(i + 1, last)]};
        for (const Segment& s : snake.way) {
            if (Distance(leg, s) < kTrapRadius) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

std::optional<Board> Board::Build(const std::vector<content::SnakeRecord>& snakes,
                                  std::string* error) {
    content::LevelRecord level;
    level.snakes = snakes;
    return Build(level, error);
}

std::optional<Board> Board::Build(const content::LevelRecord& level, std::string* error) {
    // Relate stores snakes by index in SnakeSets, so a level that does not fit is turned away
    // before anything is laid out.
    if (level.snakes.size() > static_cast<std::size_t>(SnakeSet::kCapacity)) {
        if (error) {
            *error = level.file.string() + ": snakes: " + std::to_string(level.snakes.size()) +
                     " snakes, a board holds at most " + std::to_string(SnakeSet::kCapacity);
        }
        return std::nullopt;
    }
    // Build order: longest first, equal lengths as listed, the order the level builds them in.
    std::vector<int> order(level.snakes.size());
    std::iota(order.begin(), order.end(), 0);
    // Lengths 3, 5, 3 give the order 1, 0, 2. A board index is therefore not a position in the
    // level file; recordIndex keeps that.
    std::stable_sort(order.begin(), order.end(), [&level](int a, int b) {
        return level.snakes[static_cast<std::size_t>(a)].length >
               level.snakes[static_cast<std::size_t>(b)].length;
    });
    Board board;
    for (int index : order) {
        const content::SnakeRecord& record = level.snakes[static_cast<std::size_t>(index)];
        // snakes_ and paths_ must grow together: LaidOutAway looks up both with the same index.
        board.snakes_.push_back(LayOut(record, index));
        board.paths_.push_back(record.path);
    }
    for (const content::TrapRecord& trap : level.traps) {
        board.traps_.push_back({trap.delay, trap.route});
    }
    for (const content::WallRecord& wall : level.walls) {
        board.walls_.push_back({wall.center, wall.size});
    }
    board.totalMoves_ = level.totalMoves;
    // Relate reads the snakes, walls and traps, so it has to run after they are filled in.
    board.Relate();
    return board;
}

// Rebuilds a record from the stored path and the fields LayOut reads, then lays it out afresh.
// `snake` is a board index and must be in range; it is not checked.
BoardSnake Board::LaidOutAway(int snake, double away) const {
    const BoardSnake& home = snakes_[static_cast<std::size_t>(snake)];
    content::SnakeRecord record;
    record.path = paths_[static_cast<std::size_t>(snake)];
    record.length = home.length;
    record.priority = home.priority;
    record.minIndexForExit = home.minIndexForExit;
    record.canTangle = home.canTangle;
    return LayOut(record, home.recordIndex, away);
}

void Board::Relate() {
    relations_.assign(snakes_.size(), Relations{});
    std::vector<Bounds> bodies;
    std::vector<Bounds> ways;
    for (const BoardSnake& snake : snakes_) {
        bodies.push_back(BodyBounds(snake));
        ways.push_back(WayBounds(snake));
    }
    for (int i = 0; i < size(); ++i) {
        const BoardSnake& a = snake(i);
        Relations& r = relations_[static_cast<std::size_t>(i)];
        for (int j = 0; j < size(); ++j) {
            if (j == i) {
                continue;
            }
            const BoardSnake& b = snake(j);
            const std::size_t at = static_cast<std::size_t>(i);
            const std::size_t other = static_cast<std::size_t>(j);
            // The cheap rule and the box test come first, so the circle-by-circle test runs for
            // few pairs. lyingOn is filled inside this branch and so stays a subset of tangled.
            if (MayTangle(a.canTangle, a.priority, b.canTangle, b.priority) &&
                bodies[at].Overlaps(bodies[other]) && BodiesTouch(a.body, b.body)) {
                r.tangled = r.tangled.with(j);
                if (LiesAbove(b.priority, a.priority)) {
                    r.lyingOn = r.lyingOn.with(j);
                }
            }
            // This relation has a direction: j may lie across i's way while i is clear of j's.
            // Both loops therefore run over the full range, and canTangle and priority play no
            // part.
            if (ways[at].Overlaps(bodies[other]) && WayMeets(a.way, b.body)) {
                r.acrossWay = r.acrossWay.with(j);
            }
        }
        r.walledIn = WayMeets(a.way, walls_);
        for (std::size_t t = 0; t < traps_.size(); ++t) {
            if (RouteCrosses(traps_[t], a)) {
                r.traps.push_back(static_cast<int>(t));
            }
        }
    }
}

}  // namespace game::puzzle
