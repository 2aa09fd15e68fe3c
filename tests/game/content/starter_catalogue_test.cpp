// Checks the hand-drawn starter catalogue (kept as a test catalogue for the scenarios that play
// its levels) against the layout rules its levels were drawn to, so an edit that makes a level
// unplayable is caught before anyone has to play it. The rules approximate each
// path by the polyline through its points (the Catmull-Rom curve passes through every point):
//
// - a snake's body first covers 0.8 × (length + 4) world units from its path's start; what lies
//   beyond is its way out, which must be at least 1.5 units long;
// - bodies that touch belong to tangled snakes of different priority; bodies of equal priority
//   keep apart;
// - a way out that passes near another body means that snake must have left first;
// - "must leave first" (from tangles and from blocked ways) has no cycle, so some order of taps
//   frees every snake;
// - traps walk clear of every body, so no snake at rest is caught, and cross at least one way out
//   or exit line, so a trap is a danger the player has to time; whether the level can still be
//   cleared is settled by playing it out (`knotted levels check`).

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "game/content/level_loader.h"
#include "tests/support/temp_dir.h"

namespace {

using engine::Vec2;
using game::content::LevelRecord;
using game::content::SnakeRecord;

constexpr float kTouch = 0.85f;         // bone sphere 0.4 plus head sphere 0.45
constexpr float kRayClearance = 0.55f;  // a ray passes a bone sphere of radius 0.4 with margin
constexpr float kTrapClearance = 1.2f;
constexpr float kMinWayOut = 1.5f;

using Polyline = std::vector<Vec2>;

float Length(const Polyline& line) {
    float total = 0.0f;
    for (std::size_t i = 1; i < line.size(); ++i) {
        total += glm::distance(line[i - 1], line[i]);
    }
    return total;
}

// The part of `line` before and after `distance` from its start.
std::pair<Polyline, Polyline> SplitAt(const Polyline& line, float distance) {
    Polyline before{line.front()};
    Polyline after;
    float walked = 0.0f;
    for (std::size_t i = 1; i < line.size(); ++i) {
        const float step = glm::distance(line[i - 1], line[i]);
        if (after.empty() && walked + step >= distance) {
            const Vec2 cut = line[i - 1] + (line[i] - line[i - 1]) * ((distance - walked) / step);
            before.push_back(cut);
            after.push_back(cut);
        }
        (after.empty() ? before : after).push_back(line[i]);
        walked += step;
    }
    return {before, after};
}

float PointSegment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    const float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::distance(p, a + ab * t);
}

float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

float SegmentSegment(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    const float d1 = Cross(b - a, c - a);
    const float d2 = Cross(b - a, d - a);
    const float d3 = Cross(d - c, a - c);
    const float d4 = Cross(d - c, b - c);
    if (((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0)) && d1 != 0 && d2 != 0) {
        return 0.0f;
    }
    return std::min({PointSegment(a, c, d), PointSegment(b, c, d), PointSegment(c, a, b),
                     PointSegment(d, a, b)});
}

float Distance(const Polyline& p, const Polyline& q) {
    float best = 1e9f;
    for (std::size_t i = 0; i + 1 < p.size(); ++i) {
        for (std::size_t j = 0; j + 1 < q.size(); ++j) {
            best = std::min(best, SegmentSegment(p[i], p[i + 1], q[j], q[j + 1]));
        }
    }
    return best;
}

struct Layout {
    Polyline body;
    Polyline wayOut;
    Polyline exitLine;  // straight on from the head, off the board
};

Layout LayoutOf(const SnakeRecord& snake) {
    const Polyline path = snake.path.points;
    const float body = 0.8f * static_cast<float>(snake.length + 4);
    auto [bodyLine, way] = SplitAt(path, body);
    Layout layout{bodyLine, way, {}};
    if (way.size() >= 2) {
        const Vec2 head = way.front();
        const Vec2 direction = glm::normalize(way[1] - head);
        layout.exitLine = {head, head + direction * 40.0f};
    }
    return layout;
}

bool HasCycle(const std::vector<std::vector<int>>& before) {
    const int n = static_cast<int>(before.size());
    std::vector<int> state(n, 0);  // 0 new, 1 on the stack, 2 done
    std::function<bool(int)> visit = [&](int v) {
        state[v] = 1;
        for (int w : before[v]) {
            if (state[w] == 1 || (state[w] == 0 && visit(w))) {
                return true;
            }
        }
        state[v] = 2;
        return false;
    };
    for (int v = 0; v < n; ++v) {
        if (state[v] == 0 && visit(v)) {
            return true;
        }
    }
    return false;
}

void CheckLevel(const LevelRecord& level) {
    SCOPED_TRACE(level.file.filename().string());
    const int n = static_cast<int>(level.snakes.size());
    EXPECT_GE(n, 2);
    EXPECT_LE(n, 6);
    std::vector<Layout> layouts;
    for (const auto& snake : level.snakes) {
        EXPECT_TRUE(snake.canTangle);
        for (const Vec2 p : snake.path.points) {
            EXPECT_LE(std::abs(p.x), 9.0f) << "point off the board";
            EXPECT_LE(std::abs(p.y), 14.0f) << "point off the board";
        }
        layouts.push_back(LayoutOf(snake));
        EXPECT_GE(Length(layouts.back().wayOut), kMinWayOut) << "no way out beyond the body";
    }
    // mustLeaveFirst[a] lists the snakes that must be gone before a can leave.
    std::vector<std::vector<int>> mustLeaveFirst(n);
    for (int a = 0; a < n; ++a) {
        for (int b = 0; b < n; ++b) {
            if (a == b) {
                continue;
            }
            const auto& sa = level.snakes[a];
            const auto& sb = level.snakes[b];
            if (Distance(layouts[a].body, layouts[b].body) < kTouch) {
                EXPECT_NE(sa.priority, sb.priority)
                    << "snakes " << a << " and " << b << " touch but cannot tangle";
                if (sb.priority > sa.priority) {
                    mustLeaveFirst[a].push_back(b);
                }
            }
            if (Distance(layouts[a].wayOut, layouts[b].body) < kRayClearance) {
                mustLeaveFirst[a].push_back(b);
            }
        }
    }
    EXPECT_FALSE(HasCycle(mustLeaveFirst)) << "no order of taps frees every snake";
    for (const auto& trap : level.traps) {
        bool threatens = false;
        for (int a = 0; a < n; ++a) {
            EXPECT_GE(Distance(trap.route, layouts[a].body), kTrapClearance)
                << "trap on snake " << a;
            threatens = threatens || Distance(trap.route, layouts[a].wayOut) < kTrapClearance ||
                        Distance(trap.route, layouts[a].exitLine) < kTrapClearance;
        }
        EXPECT_TRUE(threatens) << "the trap crosses no snake's way out";
    }
}

std::filesystem::path StarterLevels() {
    return testing_support::SourceDir() / "tests/scenarios/data/starter_levels";
}

TEST(StarterCatalogue, HasTwelveLevelsAndTwoBossLevelsWithTrapsAndBudgets) {
    const auto load = game::content::LoadCatalogue(StarterLevels());
    ASSERT_TRUE(load.ok()) << load.errors.front();
    const auto& cat = load.catalogue;
    ASSERT_EQ(cat.levels.size(), 12u);
    ASSERT_EQ(cat.bossLevels.size(), 2u);
    for (std::size_t i = 0; i < cat.levels.size(); ++i) {
        EXPECT_EQ(cat.levels[i].traps.empty(), i < 10) << "only levels 11 and 12 carry a trap";
    }
    for (const auto& boss : cat.bossLevels) {
        // Every snake needs one tap; a little slack forgives a mistake or two.
        EXPECT_GE(boss.totalMoves, static_cast<int>(boss.snakes.size()) + 2)
            << boss.file.filename();
        EXPECT_TRUE(boss.traps.empty());
    }
}

TEST(StarterCatalogue, EveryLevelFollowsTheLayoutRules) {
    const auto load = game::content::LoadCatalogue(StarterLevels());
    ASSERT_TRUE(load.ok()) << load.errors.front();
    for (const auto& level : load.catalogue.levels) {
        CheckLevel(level);
    }
    for (const auto& level : load.catalogue.bossLevels) {
        CheckLevel(level);
    }
}

// The rules themselves must be able to fail: two snakes of one priority crossing, and a snake
// on top whose way out is blocked by a snake that in turn has to pass over it.
TEST(StarterCatalogue, TheLayoutRulesCatchBrokenLevels) {
    auto through = [](std::vector<Vec2> corners, int length, int priority) {
        SnakeRecord s;
        s.path.points = std::move(corners);
        s.length = length;
        s.priority = priority;
        s.canTangle = true;
        return s;
    };
    LevelRecord sameCrossing;
    sameCrossing.snakes = {through({{-5, 0}, {7, 0}}, 3, 0), through({{-2, -4}, {-2, 8}}, 3, 0)};
    LevelRecord deadlock;
    deadlock.snakes = {through({{-6, 0}, {6, 0}}, 3, 1),
                       through({{3, -5}, {3, 0.5f}, {-6, 0.5f}}, 3, 1)};
    for (const auto& level : {sameCrossing, deadlock}) {
        ::testing::TestPartResultArray failures;
        {
            ::testing::ScopedFakeTestPartResultReporter reporter(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD,
                &failures);
            CheckLevel(level);
        }
        EXPECT_GT(failures.size(), 0);
    }
}

}  // namespace
