#include "game/puzzle/way_block.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/puzzle/rules.h"
#include "tests/game/puzzle/puzzle_levels.h"

namespace {

using game::puzzle::Board;
using game::puzzle::Circle;
using game::puzzle::Position;
using game::puzzle::WayBlock;
using testing_support::Points;
using testing_support::SnakeOn;

// Snake 0 heads up the board along x = 0 (its head near z = -0.4, its way on to z = 15); the
// others lie across that way, each body over x = 0 at the height given, leaving to the right.
// The way meets such a body at its bone over x = 0.2 (0.36 wide), 0.3 short of the height.
Board WayCrossedAt(std::vector<float> heights, std::vector<game::content::WallRecord> walls = {}) {
    game::content::LevelRecord level;
    level.file = "way.json";
    level.snakes.push_back(SnakeOn(Points({0, -6}, {0, 1}, 22), 3));
    for (const float z : heights) {
        level.snakes.push_back(SnakeOn(Points({-3, z}, {1, 0}, 19), 3));
    }
    level.walls = std::move(walls);
    return *Board::Build(level);
}

struct Case {
    std::string what;
    Board board;
    game::puzzle::SnakeSet remaining;
    std::vector<Circle> traps;
    std::optional<WayBlock::Kind> kind;
    int index;
    float entry;  // the height where the way first meets it
};

TEST(WayBlockTest, FindsWhatTheWayRunsIntoFirst) {
    const Board two = WayCrossedAt({8.0f, 4.0f});
    const Board walled = WayCrossedAt({10.0f}, {{{0.0f, 6.0f}, {4.0f, 1.0f}}});
    const std::vector<Case> cases = {
        {"the nearer of two snakes, though listed second",
         two,
         two.all(),
         {},
         WayBlock::Kind::Snake,
         2,
         3.70f},
        {"the farther one once the nearer is gone",
         two,
         two.all().without(2),
         {},
         WayBlock::Kind::Snake,
         1,
         7.70f},
        {"a wall before a snake", walled, walled.all(), {}, WayBlock::Kind::Wall, 0, 5.5f},
        {"a trap standing in the way before both snakes",
         two,
         two.all(),
         {{{0.0f, 1.5f}, 0.5f}},
         WayBlock::Kind::Trap,
         0,
         1.0f},
        {"a trap off the way changes nothing",
         two,
         two.all(),
         {{{3.0f, 1.5f}, 0.5f}},
         WayBlock::Kind::Snake,
         2,
         3.70f},
        {"nothing once both snakes are gone",
         two,
         two.all().without(1).without(2),
         {},
         std::nullopt,
         0,
         0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Position position(c.remaining);
        const std::optional<WayBlock> block =
            game::puzzle::FirstInWay(c.board, position, 0, c.traps);
        ASSERT_EQ(block.has_value(), c.kind.has_value());
        // A block exactly when the rules judge the way blocked.
        EXPECT_EQ(block.has_value(), !game::puzzle::WayClear(c.board, position, 0, c.traps));
        if (!block) {
            continue;
        }
        EXPECT_EQ(block->kind, *c.kind);
        EXPECT_EQ(block->index, c.index);
        EXPECT_NEAR(block->at.x, 0.0f, 1e-4f);
        EXPECT_NEAR(block->at.y, c.entry, 0.02f);
        // The way starts at the control point at or behind the head (z = -1).
        EXPECT_NEAR(block->along, c.entry + 1.0f, 0.02f);
    }
}

}  // namespace
