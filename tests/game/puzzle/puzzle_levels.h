#pragma once

#include <vector>

#include "engine/core/math.h"
#include "game/content/level_content.h"

namespace testing_support {

// Level records drawn by hand on the board: straight runs of control points one step apart.

// One step along each axis of the board.
constexpr engine::Vec2 kRight{1.0f, 0.0f};
constexpr engine::Vec2 kLeft{-1.0f, 0.0f};
constexpr engine::Vec2 kUp{0.0f, 1.0f};
constexpr engine::Vec2 kDown{0.0f, -1.0f};

// `count` points from `from`, each `step` after the one before.
inline std::vector<engine::Vec2> Points(engine::Vec2 from, engine::Vec2 step, int count) {
    std::vector<engine::Vec2> points;
    for (int i = 0; i < count; ++i) {
        points.push_back(from + static_cast<float>(i) * step);
    }
    return points;
}

// Runs joined end to end: each run after the first starts one step past the last point.
inline std::vector<engine::Vec2> Turn(std::vector<engine::Vec2> first, engine::Vec2 step,
                                      int count) {
    const engine::Vec2 last = first.back();
    for (int i = 1; i <= count; ++i) {
        first.push_back(last + static_cast<float>(i) * step);
    }
    return first;
}

inline game::content::SnakeRecord SnakeOn(std::vector<engine::Vec2> points, int length,
                                          int priority = 0, bool canTangle = false) {
    game::content::SnakeRecord snake;
    snake.path.points = std::move(points);
    snake.length = length;
    snake.priority = priority;
    snake.canTangle = canTangle;
    return snake;
}

}  // namespace testing_support
