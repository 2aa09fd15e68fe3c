#include "game/menus/board_view.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/content/level_content.h"
#include "game/puzzle/board.h"

namespace {

using engine::Vec2;
using game::BoardArea;
using game::BoardView;
using game::FreeRows;

BoardArea Box(Vec2 min, Vec2 max) {
    BoardArea area;
    area.Add(min, 0.0f);
    area.Add(max, 0.0f);
    return area;
}

engine::Screen Screen(int width, int height) {
    engine::Screen screen;
    screen.width = width;
    screen.height = height;
    return screen;
}

// Where a board point lands on the screen under the framing, in pixels from the top.
float RowOf(const BoardView& view, const engine::Screen& screen, float z) {
    const float fromTop =
        (view.centre.y + view.orthographicSize - z) / (2.0f * view.orthographicSize);
    return fromTop * static_cast<float>(screen.height);
}

struct Case {
    std::string what;
    engine::Screen screen;
    BoardArea area;
    FreeRows rows;
    float expectedSize;
};

// The 9:16 screen shows 19.2 units across at size 17.07; its free rows run from 173 to 885.
TEST(BoardViewTest, ZoomsOutOnlyAsFarAsTheBoardNeedsAndCentresItInTheFreeRows) {
    const engine::Screen phone = Screen(540, 960);
    const engine::Screen tablet = Screen(720, 960);
    const float phoneMin = 9.6f / (540.0f / 960.0f);
    const float tabletMin = 9.6f / (720.0f / 960.0f);
    const std::vector<Case> cases = {
        {"fits as it is", phone, Box({-8, -8}, {8, 8}), {173, 885}, phoneMin},
        {"too tall for the free rows",
         phone,
         Box({-8, -14}, {8, 14}),
         {173, 885},
         (28.0f + 2.0f) / (2.0f * (885.0f - 173.0f) / 960.0f)},
        {"too wide for the screen",
         phone,
         Box({-12, -2}, {6, 2}),
         {0, 960},
         (12.0f + 1.0f) / (540.0f / 960.0f)},
        {"a tablet: the board runs into the bar",
         tablet,
         Box({-9, -13}, {9, 10}),
         {173, 885},
         (23.0f + 2.0f) / (2.0f * (885.0f - 173.0f) / 960.0f)},
        {"a tablet without a bar", tablet, Box({-8, -5}, {8, 5}), {0, 960}, tabletMin},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const BoardView view = game::FitBoardView(
            c.area, c.screen, c.rows, c.screen.width == 540 ? phoneMin : tabletMin, 1.0f);
        EXPECT_NEAR(view.orthographicSize, c.expectedSize, 1e-3f);
        EXPECT_EQ(view.centre.x, 0.0f);
        // The board with its margin lies in the free rows, as far from the top as from the
        // bottom.
        const float top = RowOf(view, c.screen, c.area.max.y + 1.0f);
        const float bottom = RowOf(view, c.screen, c.area.min.y - 1.0f);
        EXPECT_GE(top, c.rows.top - 1e-2f);
        EXPECT_LE(bottom, c.rows.bottom + 1e-2f);
        EXPECT_NEAR(top - c.rows.top, c.rows.bottom - bottom, 1e-2f);
    }
}

TEST(BoardViewTest, NothingToShowOrNoRoomKeepsTheCameraFit) {
    const engine::Screen phone = Screen(540, 960);
    const BoardView fallback{17.0f, Vec2{0.0f}};
    EXPECT_EQ(game::FitBoardView(BoardArea{}, phone, {173, 885}, 17.0f, 0.3f), fallback);
    EXPECT_EQ(game::FitBoardView(Box({-2, -2}, {2, 2}), phone, {600, 500}, 17.0f, 0.3f), fallback);
    EXPECT_EQ(game::FitBoardView(Box({-2, -2}, {2, 2}), Screen(0, 0), {0, 0}, 17.0f, 0.3f),
              fallback);
}

// A level's area covers its bodies, the tail tips beyond their last collider, the trap routes
// with the trap's width and the first stretch of every way out, and no more of the way.
TEST(BoardViewTest, TheAreaToShowHoldsBodiesTailsTrapsAndTheStartOfEveryWay) {
    game::content::LevelRecord level;
    level.file = "area.json";
    game::content::SnakeRecord snake;
    snake.length = 2;
    snake.canTangle = true;
    // Upward from (0, -4): the body covers 4.8 units, the way runs on to z = 20.
    for (int z = -4; z <= 20; ++z) {
        snake.path.points.push_back({0.0f, static_cast<float>(z)});
    }
    level.snakes.push_back(snake);
    game::content::TrapRecord trap;
    trap.delay = 1.0f;
    trap.route = {{-6.0f, -1.0f}, {-2.0f, -1.0f}};
    level.traps.push_back(trap);
    const std::optional<game::puzzle::Board> board = game::puzzle::Board::Build(level);
    ASSERT_TRUE(board.has_value());
    const BoardArea area = game::AreaToShow(*board);
    EXPECT_NEAR(area.min.x, -6.75f, 1e-4f);
    EXPECT_NEAR(area.max.x, 0.45f, 1e-4f);
    // The tail tip at the path's start, a body radius around it.
    EXPECT_NEAR(area.min.y, -4.4f, 0.05f);
    // The head at z = 0.8 (0.45 wide), its way's first stretch up to the next control point at
    // z = 1, and nothing of the way beyond.
    EXPECT_NEAR(area.max.y, 1.25f, 1e-4f);
}

}  // namespace
