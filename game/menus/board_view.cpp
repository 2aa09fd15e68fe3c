#include "game/menus/board_view.h"

#include <algorithm>
#include <cmath>

#include "game/puzzle/board.h"
#include "game/puzzle/body_layout.h"

namespace game {
namespace {

// How wide a trap is drawn around its jaws, and how far ahead of a head its way is shown.
constexpr float kTrapReach = 0.75f;
constexpr float kWayReach = 0.2f;

}  // namespace

void BoardArea::Add(engine::Vec2 centre, float radius) {
    min = glm::min(min, centre - engine::Vec2{radius});
    max = glm::max(max, centre + engine::Vec2{radius});
}

BoardArea AreaToShow(const puzzle::Board& board) {
    BoardArea area;
    for (int i = 0; i < board.size(); ++i) {
        const puzzle::BoardSnake& snake = board.snake(i);
        for (const puzzle::Circle& part : snake.body) {
            // A tail is drawn wider than its colliders.
            area.Add(part.centre, std::max(part.radius, puzzle::kBoneRadius));
        }
        // The tail tip carries no collider: it lies about a bone's spacing behind the last one.
        if (snake.body.size() >= 2) {
            const engine::Vec2 last = snake.body[0].centre;
            const engine::Vec2 back = last - snake.body[1].centre;
            const float length = glm::length(back);
            if (length > 1e-4f) {
                area.Add(last + back * (puzzle::kBoneSpacing / length), puzzle::kBoneRadius);
            }
        }
        if (!snake.way.empty()) {
            area.Add(snake.way.front().from, kWayReach);
            area.Add(snake.way.front().to, kWayReach);
        }
    }
    for (const puzzle::BoardTrap& trap : board.traps()) {
        for (const engine::Vec2 point : trap.route) {
            area.Add(point, kTrapReach);
        }
    }
    return area;
}

BoardView FitBoardView(const BoardArea& area, const engine::Screen& screen, FreeRows rows,
                       float minSize, float margin) {
    BoardView view{minSize, engine::Vec2{0.0f}};
    const float height = static_cast<float>(screen.height);
    if (area.empty() || screen.width <= 0 || screen.height <= 0) {
        return view;
    }
    // The free rows as offsets from the view's centre, in orthographic sizes: the view spans -1
    // (bottom edge) to +1 (top edge).
    const float top = 1.0f - 2.0f * std::clamp(rows.top, 0.0f, height) / height;
    const float bottom = 1.0f - 2.0f * std::clamp(rows.bottom, 0.0f, height) / height;
    if (top - bottom <= 1e-3f) {
        return view;
    }
    const engine::Vec2 low = area.min - engine::Vec2{margin};
    const engine::Vec2 high = area.max + engine::Vec2{margin};
    const float across = std::max(std::fabs(low.x), std::fabs(high.x));
    view.orthographicSize =
        std::max({minSize, (high.y - low.y) / (top - bottom), across / screen.aspect()});
    view.centre.y = (low.y + high.y) * 0.5f - view.orthographicSize * (top + bottom) * 0.5f;
    return view;
}

}  // namespace game
