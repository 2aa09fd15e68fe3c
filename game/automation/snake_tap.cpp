/*
 * Finds a screen point where a tap would land on a given snake, and queues that tap. QueueTapOn
 * asks FindTapPoint for the point, which projects body parts through the main camera and tests
 * each with BoardHandsTapTo, so a tap is queued only if both the interface and the snake picking
 * let it through.
 */
#include "game/automation/snake_tap.h"

#include "engine/core/camera.h"
#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/spline/path_follower.h"
#include "engine/ui/ui_system.h"
#include "game/snakes/snake.h"
#include "game/snakes/snake_picker.h"

namespace game {
namespace {

bool BoardHandsTapTo(engine::Engine& engine, engine::Vec2 point, const Snake& snake) {
    if (engine::UiSystem* ui = engine.FindSystem<engine::UiSystem>(); ui && ui->HitTest(point)) {
        return false;
    }
    // The picker must return this very snake: when another one lies on top, the point is rejected.
    // Without a picker no point passes.
    const SnakePicker* picker = engine.FindSystem<SnakePicker>();
    return picker && picker->Pick(point) == &snake;
}

}  // namespace

std::optional<engine::Vec2> FindTapPoint(engine::Engine& engine, const Snake& snake) {
    const engine::Camera* camera = engine::Camera::main();
    const auto& followers = snake.followerList();
    if (!camera || followers.empty()) {
        return std::nullopt;
    }
    const int count = static_cast<int>(followers.size());
    const int middle = count / 2;
    // Outward from the middle: middle, one behind, one ahead, two behind...
    for (int step = 0; step < 2 * count; ++step) {
        // Five parts are tried as 2, 1, 3, 0, 4; four as 2, 1, 3, 0, after which the remaining
        // steps fall outside the list and are skipped.
        const int index = middle + (step % 2 == 0 ? step / 2 : -(step + 1) / 2);
        if (index < 0 || index >= count) {
            continue;
        }
        const engine::PathFollower* part = followers[static_cast<std::size_t>(index)].get();
        if (!part) {
            continue;
        }
        const engine::Vec3 screen = camera->WorldToScreenPoint(part->transform().position());
        const engine::Vec2 point{screen.x, screen.y};
        if (BoardHandsTapTo(engine, point, snake)) {
            return point;
        }
    }
    return std::nullopt;
}

bool QueueTapOn(engine::Engine& engine, const Snake& snake) {
    const std::optional<engine::Vec2> point = FindTapPoint(engine, snake);
    if (!point) {
        return false;
    }
    engine.System<engine::Input>().QueueTap(*point);
    return true;
}

}  // namespace game
