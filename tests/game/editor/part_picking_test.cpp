// What a click on the editor's board takes hold of.

#include "game/editor/part_picking.h"

#include <gtest/gtest.h>

#include "game/puzzle/board.h"

namespace {

using engine::Vec2;
using game::editor::Part;
using game::editor::PartAt;

// Snake 0 runs up x = 0 under snake 1, which runs along y = 2; a trap and a wall off to the side.
game::content::LevelRecord Level() {
    game::content::LevelRecord level;
    game::content::SnakeRecord a;
    a.path.points = {{0, 0}, {0, 3}, {0, 6}, {0, 9}};
    a.length = 3;
    a.canTangle = true;
    // Snake 1 starts as a copy of snake 0, so it has the same length and canTangle; only its path
    // and priority differ.
    game::content::SnakeRecord b = a;
    b.path.points = {{-3, 2}, {0, 2}, {3, 2}, {6, 2}};
    b.priority = 1;
    level.snakes = {a, b};
    level.traps = {{1.5f, {{-6, -6}, {6, -6}}}};
    level.walls = {{{6, 8}, {2, 2}}};
    return level;
}

// Each row is one click. The first shows that a point beats the body it belongs to: (0.1, 3.1)
// lies on snake 0 too.
TEST(PartPicking, TakesWhatADesignerMeans) {
    const auto level = Level();
    const auto board = game::puzzle::Board::Build(level);
    // The loop below dereferences the board, so a failed build has to end the test here.
    ASSERT_TRUE(board);
    const struct {
        const char* name;
        Part selection;
        Vec2 at;
        std::optional<Part> expected;
        // How far a click may lie from a point and still take it. The rows at (0, 2.4) need 0.8:
        // snake 0's point (0, 3) is 0.6 away, so at 0.5 only snake 1's point, 0.4 away, would be
        // in reach and the selection could not matter.
        float reach = 0.5f;
    } cases[] = {
        {"a path point", Part::Level(), {0.1f, 3.1f}, Part::SnakePoint(0, 1)},
        {"the nearer of two points", Part::Level(), {0.3f, 2.0f}, Part::SnakePoint(1, 1)},
        // Snake 1's point (0, 2) lies nearer, but the selected snake's own points come first.
        {"the selected snake's point first",
         Part::Snake(0),
         {0.0f, 2.4f},
         Part::SnakePoint(0, 1),
         0.8f},
        {"else the nearest", Part::Level(), {0.0f, 2.4f}, Part::SnakePoint(1, 1), 0.8f},
        {"a route point", Part::Level(), {5.8f, -6.2f}, Part::TrapPoint(0, 1)},
        {"a body between its points", Part::Level(), {1.5f, 2.0f}, Part::Snake(1)},
        {"the top body where two cross", Part::Level(), {0.5f, 1.4f}, Part::Snake(1)},
        {"the lower body away from the crossing", Part::Level(), {0.3f, 4.5f}, Part::Snake(0)},
        {"a wall", Part::Level(), {6.5f, 8.5f}, Part::Wall(0)},
        {"nothing", Part::Level(), {-7.0f, 8.0f}, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PartAt(level, &*board, c.selection, c.at, c.reach), c.expected) << c.name;
    }
}

TEST(PartPicking, WithoutALaidOutBoardOnlyPointsAndWallsAreTaken) {
    const auto level = Level();
    // In the table above this click takes snake 1's body. It is 1.5 from the nearest points, so
    // without a board nothing is in reach.
    EXPECT_EQ(PartAt(level, nullptr, Part::Level(), {1.5f, 2.0f}, 0.5f), std::nullopt);
    EXPECT_EQ(PartAt(level, nullptr, Part::Level(), {3.2f, 2.0f}, 0.5f), Part::SnakePoint(1, 2));
}

}  // namespace
