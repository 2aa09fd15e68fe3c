#include "game/puzzle/level_generator.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>

#include "game/puzzle/board.h"
#include "game/puzzle/body_layout.h"
#include "game/puzzle/body_line.h"
#include "game/puzzle/seeded_random.h"
#include "game/puzzle/shapes.h"
#include "game/puzzle/snake_shape.h"

namespace game::puzzle {
namespace {

using content::LevelRecord;
using content::SnakeRecord;
using engine::Vec2;
using engine::Vec4;

// How clearly two things must touch or miss: a player must never have to guess.
constexpr float kTouchDepth = 0.12f;  // touching colliders overlap at least this much
constexpr float kApart = 1.5f;    // centre lines of bodies that do not touch: a body's width apart
constexpr float kWayMiss = 0.5f;  // a way out that misses a body misses it by this much
constexpr float kCrossCosine = 0.75f;  // touching bodies cross at 41 degrees or more
constexpr float kCrossNear = 0.9f;     // where the crossing angle is judged
constexpr float kTrapClear = 0.3f;     // room between a trap's jaws and any body
constexpr float kWallClear = 1.0f;
constexpr float kExitSwing = 0.8f;  // how far a leaving snake's exit line swings to the side

constexpr std::array<Vec4, 8> kPalette{{
    {0.38f, 0.63f, 0.95f, 1.0f},  // sky
    {0.96f, 0.45f, 0.40f, 1.0f},  // coral
    {0.98f, 0.77f, 0.32f, 1.0f},  // sun
    {0.38f, 0.80f, 0.62f, 1.0f},  // mint
    {0.95f, 0.52f, 0.72f, 1.0f},  // rose
    {0.68f, 0.52f, 0.90f, 1.0f},  // lilac
    {0.98f, 0.60f, 0.28f, 1.0f},  // tangerine
    {0.30f, 0.76f, 0.82f, 1.0f},  // teal
}};

using Rng = SeededRandom;

struct Box {
    Vec2 lo{std::numeric_limits<float>::max()};
    Vec2 hi{std::numeric_limits<float>::lowest()};

    void Add(Vec2 p) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    bool Near(const Box& o, float margin) const {
        return lo.x - margin <= o.hi.x && o.lo.x - margin <= hi.x && lo.y - margin <= o.hi.y &&
               o.lo.y - margin <= hi.y;
    }
};

float PointToWay(Vec2 p, const std::vector<Segment>& way) {
    float best = std::numeric_limits<float>::max();
    for (const Segment& s : way) {
        best = std::min(best, Distance(Segment{p, p}, s));
    }
    return best;
}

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

float PointRect(Vec2 p, const content::WallRecord& wall) {
    const Vec2 d = glm::max(glm::abs(p - wall.center) - wall.size * 0.5f, Vec2{0.0f});
    return glm::length(d);
}

// One snake with what the rules need of it: its colliders and way out as the model lays them
// out, and its centre line for how it reads.
struct Piece {
    SnakeRecord record;
    double rank = 0.0;  // priority while placing: new snakes slot in between
    BoardSnake snake;
    BodyLine line;
    Box bodyBox;
    Box wayBox;
};

std::optional<Piece> MakePiece(SnakeRecord record) {
    std::optional<Board> alone = Board::Build(std::vector<SnakeRecord>{record});
    if (!alone || alone->size() != 1) {
        return std::nullopt;
    }
    Piece p;
    p.snake = alone->snake(0);
    p.line = SampleBodyLine(record);
    p.record = std::move(record);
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

// How `way`'s way out passes `balls`' colliders: below zero it runs into them.
float WayMargin(const Piece& way, const Piece& balls) {
    if (!way.wayBox.Near(balls.bodyBox, kWayMiss + 1.0f)) {
        return std::numeric_limits<float>::max();
    }
    float best = std::numeric_limits<float>::max();
    for (const Circle& b : balls.snake.body) {
        best = std::min(best, PointToWay(b.centre, way.snake.way) - b.radius);
    }
    return best;
}

struct BodyRelation {
    bool near = false;
    float touch = std::numeric_limits<float>::max();   // deepest collider overlap, negative
    float centre = std::numeric_limits<float>::max();  // closest approach of the centre lines
    float parallel = 0.0f;  // the largest |cos| between the lines where they come close
};

BodyRelation RelateBodies(const Piece& a, const Piece& b) {
    BodyRelation r;
    if (!a.bodyBox.Near(b.bodyBox, kApart)) {
        return r;
    }
    r.near = true;
    for (const Circle& x : a.snake.body) {
        for (const Circle& y : b.snake.body) {
            r.touch = std::min(r.touch, glm::length(x.centre - y.centre) - x.radius - y.radius);
        }
    }
    const auto& la = a.line.points;
    const auto& lb = b.line.points;
    for (std::size_t i = 0; i < la.size(); ++i) {
        for (std::size_t j = 0; j < lb.size(); ++j) {
            const float d = glm::length(la[i] - lb[j]);
            r.centre = std::min(r.centre, d);
            if (d < kCrossNear) {
                r.parallel = std::max(r.parallel,
                                      std::abs(glm::dot(a.line.headings[i], b.line.headings[j])));
            }
        }
    }
    return r;
}

bool Touching(const BodyRelation& r) {
    return r.touch < 0.0f;
}

// Why two bodies would confuse a player, or nullptr.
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

bool WayAmbiguous(float margin) {
    return margin > -kTouchDepth && margin < kWayMiss;
}

bool InsideArea(const Piece& p, const BoardArea& area) {
    for (const Vec2 c : p.line.points) {
        if (std::abs(c.x) > area.halfWidth || c.y < area.bottom || c.y > area.top) {
            return false;
        }
    }
    return true;
}

// The way out must reach past the visible board (19.2 units across, 34 deep on a tall screen).
bool LeavesBoard(const Piece& p) {
    if (p.snake.way.empty()) {
        return false;
    }
    const Vec2 end = p.snake.way.back().to;
    return std::abs(end.x) > 9.6f || std::abs(end.y) > 17.1f;
}

std::string Name(int i) {
    return "snake " + std::to_string(i);
}

void FindFaults(const std::vector<Piece>& pieces, std::vector<std::string>& faults) {
    const int n = static_cast<int>(pieces.size());
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            const Piece& a = pieces[static_cast<std::size_t>(i)];
            const Piece& b = pieces[static_cast<std::size_t>(j)];
            if (i != j && WayAmbiguous(WayMargin(a, b))) {
                faults.push_back(Name(i) + "'s way out grazes " + Name(j));
            }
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

// What the snakes placed so far wait for, kept up to date as each one goes in, to steer the
// choice of the next one. The solver has the last word on the finished level.
struct Steering {
    std::vector<std::uint64_t> under;    // bit j of under[i]: snake j lies on snake i
    std::vector<std::uint64_t> crossed;  // bit j of crossed[i]: snake j lies across i's way out

    int size() const { return static_cast<int>(under.size()); }
    std::uint64_t waits(int i) const {
        return under[static_cast<std::size_t>(i)] | crossed[static_cast<std::size_t>(i)];
    }
};

struct Estimate {
    int longestChain = 0;
    int decoys = 0;
    int freeAtStart = 0;
};

Estimate Estimated(const Steering& g) {
    Estimate e;
    const int n = g.size();
    std::uint64_t left = n >= 64 ? ~0ull : (1ull << n) - 1;
    // Rounds of sending off every free snake at once: a chain of k snakes takes k rounds.
    while (left) {
        std::uint64_t free = 0;
        for (std::uint64_t rest = left; rest; rest &= rest - 1) {
            const int i = std::countr_zero(rest);
            free |= (g.waits(i) & left) == 0 ? 1ull << i : 0;
        }
        if (!free) {
            break;
        }
        e.freeAtStart = e.longestChain == 0 ? std::popcount(free) : e.freeAtStart;
        ++e.longestChain;
        left &= ~free;
    }
    for (int i = 0; i < n; ++i) {
        e.decoys +=
            g.under[static_cast<std::size_t>(i)] == 0 && g.crossed[static_cast<std::size_t>(i)] != 0
                ? 1
                : 0;
    }
    return e;
}

// ---- placing snakes ---------------------------------------------------------------------------

struct LengthRange {
    int lo;
    int hi;
};

LengthRange LengthsFor(const LevelTarget& t) {
    if (t.snakes <= 3) {
        return {3, 6};
    }
    if (t.snakes <= 8) {
        return {2, 8};
    }
    if (t.snakes <= 14) {
        return {0, 8};
    }
    if (t.snakes <= 20) {
        return {0, 6};
    }
    return {0, 4};
}

ShapeKind PickShape(Rng& rng, float bodyLength, float radius) {
    struct Weighted {
        ShapeKind kind;
        int weight;
    };
    constexpr std::array<Weighted, 5> kWeights{{{ShapeKind::Straight, 34},
                                                {ShapeKind::Wave, 14},
                                                {ShapeKind::LTurn, 26},
                                                {ShapeKind::STurn, 12},
                                                {ShapeKind::UTurn, 14}}};
    for (int tries = 0; tries < 4; ++tries) {
        int roll = rng.Int(0, 99);
        for (const Weighted& w : kWeights) {
            roll -= w.weight;
            if (roll < 0) {
                if (bodyLength >= MinBodyLength(w.kind, radius) &&
                    (w.kind != ShapeKind::Wave || bodyLength >= 6.0f)) {
                    return w.kind;
                }
                break;
            }
        }
    }
    return ShapeKind::Straight;
}

std::vector<Vec2> Rounded(const std::vector<Vec2>& points) {
    std::vector<Vec2> out;
    out.reserve(points.size());
    for (const Vec2 p : points) {
        out.push_back(glm::round(p * 100.0f) / 100.0f);
    }
    return out;
}

std::optional<Piece> ProposeSnake(Rng& rng, const LevelTarget& target, const BoardArea& area) {
    constexpr std::array<Vec2, 4> kHeadings{{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};
    const LengthRange lengths = LengthsFor(target);
    ShapeSpec spec;
    const int length = rng.Int(lengths.lo, lengths.hi);
    spec.bodyLength = kBoneSpacing * static_cast<float>(length + 4);
    spec.radius = rng.Range(kDrawnCornerRadius, 2.8f);
    spec.kind = PickShape(rng, spec.bodyLength, spec.radius);
    spec.head = {rng.Range(-area.halfWidth, area.halfWidth), rng.Range(area.bottom, area.top)};
    // Half the snakes look toward the nearest edge: a short way out keeps clear of the crowd.
    if (rng.Chance(0.5)) {
        const float toSide = area.halfWidth - std::abs(spec.head.x);
        const float toEnd = std::min(area.top - spec.head.y, spec.head.y - area.bottom);
        spec.heading = toSide < toEnd ? Vec2{spec.head.x < 0.0f ? -1.0f : 1.0f, 0.0f}
                                      : Vec2{0.0f, spec.head.y < 0.0f ? -1.0f : 1.0f};
    } else {
        spec.heading = kHeadings[static_cast<std::size_t>(rng.Int(0, 3))];
    }
    spec.turnSide = rng.Chance(0.5) ? 1.0f : -1.0f;
    spec.lead = rng.Range(0.1f, 0.9f);
    spec.waveLength = rng.Range(7.5f, 9.5f);
    // A sine of amplitude A and wavelength W bends no tighter than W^2 / (4 pi^2 A).
    const float maxAmplitude =
        spec.waveLength * spec.waveLength / (4.0f * 9.8696f * kMinCornerRadius);
    spec.waveAmplitude = std::min(rng.Range(0.35f, 0.6f), maxAmplitude);
    const ShapePath shape = BuildShapePath(spec);
    if (shape.points.empty()) {
        return std::nullopt;
    }
    SnakeRecord record;
    record.path.type = engine::SplineType::CatmullRom;
    record.path.points = Rounded(shape.points);
    record.length = length;
    record.canTangle = true;
    std::optional<Piece> piece = MakePiece(std::move(record));
    if (!piece || !InsideArea(*piece, area) || !LeavesBoard(*piece)) {
        return std::nullopt;
    }
    return piece;
}

// Everything each snake waits for, directly or through the snakes it waits for.
std::vector<std::uint64_t> Closure(const Steering& g) {
    std::vector<std::uint64_t> reach(static_cast<std::size_t>(g.size()));
    for (int i = 0; i < g.size(); ++i) {
        reach[static_cast<std::size_t>(i)] = g.waits(i);
    }
    for (bool changed = true; changed;) {
        changed = false;
        for (std::uint64_t& r : reach) {
            std::uint64_t grown = r;
            for (std::uint64_t rest = r; rest; rest &= rest - 1) {
                grown |= reach[static_cast<std::size_t>(std::countr_zero(rest))];
            }
            changed = changed || grown != r;
            r = grown;
        }
    }
    return reach;
}

// One way for a new snake to join the board: where it sits among the priorities of the snakes
// it touches, and the graph with it.
struct Fit {
    double rank = 0.0;
    std::uint64_t links = 0;  // the snakes it waits for or that wait for it
    Steering graph;
};

// The ways `c` can join the snakes placed so far without breaking a rule and without any snake
// ending up waiting, through others, for itself: every level built this way can be cleared.
std::vector<Fit> Fits(const Piece& c, const std::vector<Piece>& placed, const Steering& graph,
                      const std::vector<std::uint64_t>& reach) {
    std::uint64_t waitForC = 0;   // their way out runs into c
    std::uint64_t cWaitsFor = 0;  // c's way out runs into them
    std::uint64_t touching = 0;
    std::vector<double> ranks;
    for (std::size_t j = 0; j < placed.size(); ++j) {
        const Piece& e = placed[j];
        const float out = WayMargin(c, e);
        const float in = WayMargin(e, c);
        const BodyRelation r = RelateBodies(c, e);
        if (WayAmbiguous(out) || WayAmbiguous(in) || BodyFault(r)) {
            return {};
        }
        cWaitsFor |= out < 0.0f ? 1ull << j : 0;
        waitForC |= in < 0.0f ? 1ull << j : 0;
        if (Touching(r)) {
            touching |= 1ull << j;
            ranks.push_back(e.rank);
        }
    }
    std::sort(ranks.begin(), ranks.end());
    ranks.erase(std::unique(ranks.begin(), ranks.end()), ranks.end());
    // Below all, between any two, or above all of the snakes it touches.
    std::vector<double> options;
    if (ranks.empty()) {
        options.push_back(0.0);
    } else {
        options.push_back(ranks.front() - 1.0);
        for (std::size_t k = 0; k + 1 < ranks.size(); ++k) {
            options.push_back((ranks[k] + ranks[k + 1]) / 2.0);
        }
        options.push_back(ranks.back() + 1.0);
    }
    const int index = static_cast<int>(placed.size());
    std::vector<Fit> fits;
    for (const double rank : options) {
        std::uint64_t above = 0;
        for (std::uint64_t rest = touching; rest; rest &= rest - 1) {
            const int j = std::countr_zero(rest);
            above |= placed[static_cast<std::size_t>(j)].rank > rank ? 1ull << j : 0;
        }
        const std::uint64_t waits = cWaitsFor | above;
        const std::uint64_t waiting = waitForC | (touching & ~above);
        bool cycle = (waits & waiting) != 0;
        for (std::uint64_t rest = waits; rest && !cycle; rest &= rest - 1) {
            cycle = (reach[static_cast<std::size_t>(std::countr_zero(rest))] & waiting) != 0;
        }
        if (cycle) {
            continue;
        }
        Fit fit{rank, waits | waiting, graph};
        fit.graph.under.push_back(above);
        fit.graph.crossed.push_back(cWaitsFor);
        for (std::uint64_t rest = waitForC; rest; rest &= rest - 1) {
            fit.graph.crossed[static_cast<std::size_t>(std::countr_zero(rest))] |= 1ull << index;
        }
        for (std::uint64_t rest = touching & ~above; rest; rest &= rest - 1) {
            fit.graph.under[static_cast<std::size_t>(std::countr_zero(rest))] |= 1ull << index;
        }
        fits.push_back(std::move(fit));
    }
    return fits;
}

// Priorities as small whole numbers in the order of the ranks, equal ranks equal.
void NumberPriorities(std::vector<Piece>& pieces) {
    std::vector<double> ranks;
    for (const Piece& p : pieces) {
        ranks.push_back(p.rank);
    }
    std::sort(ranks.begin(), ranks.end());
    ranks.erase(std::unique(ranks.begin(), ranks.end()), ranks.end());
    for (Piece& p : pieces) {
        p.record.priority =
            static_cast<int>(std::lower_bound(ranks.begin(), ranks.end(), p.rank) - ranks.begin());
    }
}

double Score(const Estimate& m, const LevelTarget& t, int edges, Rng& rng) {
    double score = 3.0 * std::min(m.longestChain, t.chain);
    score -= 6.0 * std::max(0, m.longestChain - t.maxChain);
    score += std::min(edges, 3);
    score += 3.0 * std::min(m.decoys, t.minDecoys);
    if (t.snakes >= 12) {
        score -= 0.25 * m.freeAtStart;
    }
    return score + rng.Uniform();
}

void PaintColours(std::vector<Piece>& pieces, Rng& rng) {
    std::array<int, kPalette.size()> used{};
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        std::array<bool, kPalette.size()> taken{};
        for (std::size_t j = 0; j < i; ++j) {
            const BodyRelation r = RelateBodies(pieces[i], pieces[j]);
            if (r.near && r.centre < 2.5f) {
                for (std::size_t c = 0; c < kPalette.size(); ++c) {
                    taken[c] = taken[c] || pieces[j].record.color == kPalette[c];
                }
            }
        }
        std::size_t best = kPalette.size();
        for (std::size_t step = 0; step < kPalette.size(); ++step) {
            const std::size_t c =
                (step + static_cast<std::size_t>(rng.Int(0, 7))) % kPalette.size();
            if (!taken[c] && (best == kPalette.size() || used[c] < used[best])) {
                best = c;
            }
        }
        if (best == kPalette.size()) {
            // More neighbours than colours: fall back to differing from the ones it touches.
            for (std::size_t c = 0; c < kPalette.size() && best == kPalette.size(); ++c) {
                bool clash = false;
                for (std::size_t j = 0; j < i; ++j) {
                    clash = clash || (Touching(RelateBodies(pieces[i], pieces[j])) &&
                                      pieces[j].record.color == kPalette[c]);
                }
                best = clash ? best : c;
            }
        }
        best = best == kPalette.size() ? 0 : best;
        ++used[best];
        pieces[i].record.color = kPalette[best];
    }
}

bool TrapClearOfBodies(const std::vector<Vec2>& route, const std::vector<Piece>& pieces) {
    for (const Piece& p : pieces) {
        for (const Circle& b : p.snake.body) {
            if (PointToWay(b.centre, Legs(route)) - b.radius < kTrapRadius + kTrapClear) {
                return false;
            }
        }
    }
    return true;
}

bool RouteOnBoard(const std::vector<Vec2>& route) {
    for (const Vec2 p : route) {
        if (std::abs(p.x) > 8.6f || p.y < -11.0f || p.y > 11.5f) {
            return false;
        }
    }
    return true;
}

// Distance from the trap's walk to a snake's way out.
float RouteToWay(const std::vector<Vec2>& route, const Piece& p) {
    float best = std::numeric_limits<float>::max();
    for (const Segment& leg : Legs(route)) {
        for (const Segment& w : p.snake.way) {
            best = std::min(best, Distance(leg, w));
        }
    }
    return best;
}

// A trap that walks onto one snake's way out and back, off every body and clear of every other
// way. Its walk ends on that way: resting there it holds the snake back, and once it sets off the
// snake has the time of a whole walk out and back to slip past. The trap meets the way far enough
// from the head that, tapped as the trap leaves, the snake arrives once the trap is out of reach of
// its wriggle (the exit line swings 0.8 to either side), and its whole body is past before the
// trap is back.
std::optional<content::TrapRecord> PlaceTrap(const std::vector<Piece>& pieces, Rng& rng) {
    for (int attempt = 0; attempt < 300; ++attempt) {
        const int chosen = rng.Int(0, static_cast<int>(pieces.size()) - 1);
        const auto& way = pieces[static_cast<std::size_t>(chosen)].snake.way;
        const Vec2 start = way.front().from;
        const Vec2 dir = glm::normalize(way.back().to - start);
        const Vec2 across = Vec2{-dir.y, dir.x} * (rng.Chance(0.5) ? 1.0f : -1.0f);
        const Vec2 onWay = start + dir * rng.Range(7.0f, 9.0f);
        std::vector<Vec2> route = Rounded({onWay + across * rng.Range(3.5f, 5.0f), onWay});
        if (!RouteOnBoard(route) || !TrapClearOfBodies(route, pieces)) {
            continue;
        }
        bool alone = true;
        for (std::size_t j = 0; j < pieces.size() && alone; ++j) {
            alone =
                static_cast<int>(j) == chosen ||
                RouteToWay(route, pieces[j]) > kTrapRadius + kHeadRadius + kExitSwing + kWayMiss;
        }
        if (!alone) {
            continue;
        }
        content::TrapRecord trap;
        trap.delay = std::round(rng.Range(1.4f, 1.8f) * 10.0f) / 10.0f;
        trap.route = std::move(route);
        return trap;
    }
    return std::nullopt;
}

bool WallClear(const content::WallRecord& wall, const std::vector<Piece>& pieces) {
    for (const Piece& p : pieces) {
        for (const Circle& b : p.snake.body) {
            if (PointRect(b.centre, wall) - b.radius < kWallClear) {
                return false;
            }
        }
        for (const Segment& w : p.snake.way) {
            const float len = glm::length(w.to - w.from);
            const int steps = std::max(1, static_cast<int>(std::ceil(len / 0.2f)));
            for (int s = 0; s <= steps; ++s) {
                const Vec2 q = glm::mix(w.from, w.to, static_cast<float>(s) / steps);
                if (PointRect(q, wall) < kWallClear) {
                    return false;
                }
            }
        }
    }
    return true;
}

std::vector<content::WallRecord> PlaceWalls(const std::vector<Piece>& pieces, Rng& rng,
                                            const BoardArea& area) {
    std::vector<content::WallRecord> walls;
    const int wanted = rng.Int(1, 2);
    for (int attempt = 0; attempt < 300 && static_cast<int>(walls.size()) < wanted; ++attempt) {
        content::WallRecord wall;
        const float along = std::round(rng.Range(2.0f, 4.0f) * 2.0f) / 2.0f;
        wall.size = rng.Chance(0.5) ? Vec2{along, 0.8f} : Vec2{0.8f, along};
        wall.center = glm::round(Vec2{rng.Range(-area.halfWidth, area.halfWidth),
                                      rng.Range(area.bottom, area.top)} *
                                 2.0f) /
                      2.0f;
        const Vec2 half = wall.size * 0.5f;
        if (std::abs(wall.center.x) + half.x > area.halfWidth ||
            wall.center.y - half.y < area.bottom || wall.center.y + half.y > area.top) {
            continue;
        }
        if (WallClear(wall, pieces)) {
            walls.push_back(wall);
        }
    }
    return walls;
}

bool SnakesOnTarget(int snakes, const LevelTarget& t) {
    return snakes >= std::max(t.minSnakes, t.snakes - 1) &&
           snakes <= std::min(t.maxSnakes, t.snakes + 1);
}

bool ChainOnTarget(int chain, const LevelTarget& t) {
    return chain >= std::max(t.minChain, t.chain - 1) && chain <= t.maxChain;
}

bool MeetsTarget(const Grade& g, const LevelTarget& t) {
    return SnakesOnTarget(g.snakes, t) && ChainOnTarget(g.longestChain, t) &&
           g.decoys >= t.minDecoys;
}

std::optional<GeneratedLevel> TryLevel(const LevelTarget& target, Rng& rng,
                                       const GeneratorOptions& options) {
    std::vector<Piece> placed;
    Steering graph;
    while (static_cast<int>(placed.size()) < target.snakes) {
        std::optional<Piece> best;
        Steering bestGraph;
        double bestScore = std::numeric_limits<double>::lowest();
        // Crowded boards need many more tries to find room for the next snake.
        const int candidates = options.candidatesPerSnake * (target.snakes >= 20   ? 6
                                                             : target.snakes >= 14 ? 3
                                                                                   : 1);
        const std::vector<std::uint64_t> reach = Closure(graph);
        for (int c = 0; c < candidates; ++c) {
            std::optional<Piece> candidate = ProposeSnake(rng, target, options.area);
            if (!candidate) {
                continue;
            }
            for (Fit& fit : Fits(*candidate, placed, graph, reach)) {
                const double score =
                    Score(Estimated(fit.graph), target, std::popcount(fit.links), rng);
                if (score > bestScore) {
                    bestScore = score;
                    candidate->rank = fit.rank;
                    best = *candidate;
                    bestGraph = std::move(fit.graph);
                }
            }
        }
        if (!best) {
            break;
        }
        placed.push_back(std::move(*best));
        graph = std::move(bestGraph);
    }
    const Estimate estimate = Estimated(graph);
    if (!SnakesOnTarget(graph.size(), target) || !ChainOnTarget(estimate.longestChain, target) ||
        estimate.decoys < target.minDecoys) {
        return std::nullopt;
    }
    GeneratedLevel out;
    NumberPriorities(placed);
    PaintColours(placed, rng);
    if (target.trap) {
        std::optional<content::TrapRecord> trap = PlaceTrap(placed, rng);
        if (!trap) {
            return std::nullopt;
        }
        out.record.traps.push_back(std::move(*trap));
    }
    if (target.walls) {
        out.record.walls = PlaceWalls(placed, rng, options.area);
        if (out.record.walls.empty()) {
            return std::nullopt;
        }
    }
    // Written in the order the game builds them (longest first), so snake numbers in the file,
    // the tools, previews and scenarios all mean the same snake.
    std::stable_sort(placed.begin(), placed.end(), [](const Piece& a, const Piece& b) {
        return a.record.length > b.record.length;
    });
    for (Piece& p : placed) {
        out.record.snakes.push_back(std::move(p.record));
    }
    // Every clearing order taps each snake once.
    if (target.boss) {
        out.record.totalMoves = static_cast<int>(out.record.snakes.size()) + target.budgetSlack;
    }

    const std::optional<Board> board = Board::Build(out.record);
    if (!board) {
        return std::nullopt;
    }
    const Solution solution =
        Solve(*board, target.boss ? std::optional<int>(out.record.totalMoves) : std::nullopt);
    if (!solution.cleared()) {
        return std::nullopt;
    }
    out.grade = GradeBoard(*board, solution);
    if (!MeetsTarget(out.grade, target) || !CheckLayout(out.record, options.area).ok()) {
        return std::nullopt;
    }
    return out;
}

}  // namespace

LayoutReport CheckLayout(const LevelRecord& level, const BoardArea& area) {
    LayoutReport report;
    // Named in build order, longest first, as every other tool names them.
    std::vector<SnakeRecord> snakes = level.snakes;
    std::stable_sort(snakes.begin(), snakes.end(), [](const SnakeRecord& a, const SnakeRecord& b) {
        return a.length > b.length;
    });
    std::vector<Piece> pieces;
    for (std::size_t i = 0; i < snakes.size(); ++i) {
        std::optional<Piece> piece = MakePiece(snakes[i]);
        if (!piece) {
            report.faults.push_back(Name(static_cast<int>(i)) + " has no body or no way out");
            return report;
        }
        pieces.push_back(std::move(*piece));
    }
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (!InsideArea(pieces[i], area)) {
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
        for (const Piece& p : pieces) {
            crossesWay = crossesWay || RouteToWay(route, p) < kTrapRadius;
        }
        if (!crossesWay) {
            report.faults.push_back("trap " + std::to_string(t) + " crosses no way out");
        }
    }
    for (std::size_t w = 0; w < level.walls.size(); ++w) {
        if (!WallClear(level.walls[w], pieces)) {
            report.faults.push_back("wall " + std::to_string(w) + " is in a snake's way");
        }
    }
    return report;
}

std::uint64_t LevelSeed(std::uint64_t catalogueSeed, int number, bool boss) {
    return Mix(catalogueSeed ^
               Mix((static_cast<std::uint64_t>(number) << 1 | (boss ? 1u : 0u)) + 1));
}

std::optional<GeneratedLevel> GenerateLevel(const LevelTarget& target, std::uint64_t seed,
                                            const GeneratorOptions& options) {
    for (int attempt = 0; attempt < options.maxAttempts; ++attempt) {
        // Attempts draw from streams far apart, not from one stream shifted by a step.
        Rng rng(Mix(seed ^ Mix(static_cast<std::uint64_t>(attempt) + 1)));
        if (std::optional<GeneratedLevel> level = TryLevel(target, rng, options)) {
            level->attempt = attempt;
            return level;
        }
    }
    return std::nullopt;
}

}  // namespace game::puzzle
