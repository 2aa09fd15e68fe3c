/*
 * Adds a scenario command that taps a snake by index and a dump section that describes the snakes.
 * Both number snakes by their place in a freshly built list of those not being destroyed, so an
 * index read from a dump fits a tap only until a listed snake goes. The tap is aimed at a screen
 * point checked by raycasts from the main camera, then queued as input and followed by one frame,
 * instead of calling the snake directly.
 */
#include "game/snakes/snake_automation.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "engine/automation/scenario_runner.h"
#include "engine/core/camera.h"
#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/spline/path_follower.h"
#include "engine/spline/path_spline.h"
#include "game/snakes/snake.h"

namespace game {
namespace {

using Json = engine::ScenarioRunner::Json;

Json DescribeSnake(const Snake& snake, const std::vector<Snake*>& all) {
    Json tangled = Json::array();
    // Tangles are written as indexes into the same list, so a ref that is empty or points to a
    // snake being destroyed is left out.
    for (const auto& other : snake.tangledSnakes) {
        auto it = std::find(all.begin(), all.end(), other.get());
        if (it != all.end()) {
            tangled.push_back(it - all.begin());
        }
    }
    const engine::PathFollower* head = snake.headFollower();
    const engine::PathSpline* path = snake.path.get();
    return Json{{"name", snake.object().name()},
                {"priority", snake.priority},
                {"canTangled", snake.canTangled},
                {"input", snake.input},
                {"isExit", snake.isExit},
                {"isInit", snake.isInit},
                {"isShakeing", snake.shaking()},
                {"length", snake.length},
                {"head", head ? head->clipEnd() : 0.0},
                {"pathLength", path ? path->CalculateLength() : 0.0},
                {"tangledSnakes", std::move(tangled)}};
}

// Only the first hit counts: another snake's body in front makes this false, as does a hit without
// a rigidbody. Rigidbodies are compared because Init puts one on the snake's own object, while the
// colliders sit on its bones.
bool TapReaches(const engine::Camera& camera, engine::Vec2 screen, const Snake& snake) {
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(camera.ScreenPointToRay(screen), hit)) {
        return false;
    }
    const engine::Rigidbody* body = hit.rigidbody();
    return body && &body->object() == &snake.object();
}

// Where a player would put a finger: the middle of the body, or the bone nearest to it that no
// other snake covers.
bool TapPoint(const engine::Camera& camera, const Snake& snake, engine::Vec2& out) {
    const auto& followers = snake.followerList();
    if (followers.empty()) {
        return false;
    }
    const int middle = static_cast<int>(followers.size()) / 2;
    bool found = false;
    // Searches outward from the middle: with 7 followers the order is 3, 3, 2, 4, 1, 5, 0, 6, and
    // the first bone the ray reaches wins.
    for (int offset = 0; offset < static_cast<int>(followers.size()) && !found; ++offset) {
        for (int index : {middle - offset, middle + offset}) {
            if (index < 0 || index >= static_cast<int>(followers.size()) || !followers[index]) {
                continue;
            }
            const engine::Vec3 at =
                camera.WorldToScreenPoint(followers[index]->transform().position());
            // The middle is kept as the fallback, so a snake covered everywhere still gets its tap
            // there.
            if (offset == 0) {
                out = {at.x, at.y};
            }
            if (TapReaches(camera, {at.x, at.y}, snake)) {
                out = {at.x, at.y};
                found = true;
                break;
            }
        }
    }
    return followers[middle] != nullptr;
}

std::string TapSnake(engine::ScenarioRunner& runner, const std::vector<std::string>& args) {
    int index = -1;
    if (args.size() != 1 ||
        std::from_chars(args[0].data(), args[0].data() + args[0].size(), index).ec != std::errc{} ||
        index < 0) {
        return "usage: tap snake N (0-based, in build order)";
    }
    const std::vector<Snake*> snakes = LiveSnakes(runner.engine());
    if (index >= static_cast<int>(snakes.size())) {
        return "no snake " + args[0] + ": " + std::to_string(snakes.size()) + " live";
    }
    const engine::Camera* camera = engine::Camera::main();
    engine::Vec2 point;
    if (!camera || !TapPoint(*camera, *snakes[static_cast<std::size_t>(index)], point)) {
        return "snake " + args[0] + " cannot be tapped: no main camera or no body on the board";
    }
    runner.engine().System<engine::Input>().QueueTap(point);
    runner.RunFrames(1);
    return {};
}

}  // namespace

// A snake on its way out stays listed until its destruction begins. When snake 0 of three goes,
// the former 1 and 2 become 0 and 1.
std::vector<Snake*> LiveSnakes(engine::Engine& engine) {
    std::vector<Snake*> snakes;
    for (Snake* snake : engine.FindComponents<Snake>()) {
        if (!snake->object().isDestroying()) {
            snakes.push_back(snake);
        }
    }
    return snakes;
}

void RegisterSnakeAutomation(engine::ScenarioRunner& runner) {
    runner.RegisterCommand("tap snake", TapSnake);
    runner.RegisterDumpSection("snakes", [&runner] {
        const std::vector<Snake*> snakes = LiveSnakes(runner.engine());
        Json list = Json::array();
        for (const Snake* snake : snakes) {
            list.push_back(DescribeSnake(*snake, snakes));
        }
        return list;
    });
}

}  // namespace game
