/*
 * Gives scenarios taps by snake index or by board position, and dumps the state of the live
 * snakes. Both taps turn a target into a screen point, queue it on the input system and then run
 * one frame, so the game handles it as input rather than through a direct call. The index a
 * scenario passes, the order of the dump and the tangled indices all rest on the list from
 * LiveSnakes, which comes from the level in play or, without one, from a search of the scene. An
 * index is therefore only good until that list changes.
 */
#include "game/automation/snake_automation.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>

#include "engine/automation/scenario_runner.h"
#include "engine/automation/scenario_values.h"
#include "engine/core/camera.h"
#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/spline/path_follower.h"
#include "engine/spline/path_spline.h"
#include "game/automation/puzzle_automation.h"
#include "game/automation/snake_tap.h"
#include "game/content/level_limits.h"
#include "game/levelplay/level_on_board.h"
#include "game/levelplay/snake_tangle_manager.h"
#include "game/snakes/snake.h"
#include "game/snakes/snake_picker.h"
#include "game/snakes/snake_rules.h"

namespace game {
namespace {

using Json = engine::ScenarioRunner::Json;

// What a tap would do now, in the model's words; "busy" while a tap does nothing.
std::string Verdict(const Snake& snake) {
    const LevelOnBoard* level = LevelInPlay();
    const std::optional<puzzle::Verdict> verdict =
        level ? level->VerdictOf(snake) : JudgeTap(snake);
    return verdict ? puzzle::VerdictName(*verdict) : "busy";
}

// The list must be the one being dumped, because tangled snakes are written as positions in it. In
// a list A, B, C, a snake tangled with C gets 2.
Json DescribeSnake(const Snake& snake, const std::vector<Snake*>& all) {
    Json tangled = Json::array();
    for (const auto& other : snake.tangledSnakes) {
        auto it = std::find(all.begin(), all.end(), other.get());
        // A tangled snake that is no longer in the list is left out, as it has no index to give.
        if (it != all.end()) {
            tangled.push_back(it - all.begin());
        }
    }
    const engine::PathFollower* head = snake.headFollower();
    const engine::PathSpline* path = snake.path.get();
    // The body as a finger meets it, so that a scenario can aim a tap.
    std::vector<puzzle::Circle> body;
    SnakePicker::BodyOnBoard(snake, body);
    Json bones = Json::array();
    for (const puzzle::Circle& bone : body) {
        bones.push_back({{"x", bone.centre.x}, {"y", bone.centre.y}, {"radius", bone.radius}});
    }
    // A missing head follower or path gives 0 for its length instead of dropping the key.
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
                {"tangledSnakes", std::move(tangled)},
                {"bones", std::move(bones)},
                {"verdict", Verdict(snake)}};
}

// Where a player would put a finger: a bone the board would hand to this snake, nearest the
// middle of the body; failing that the middle itself, so a covered snake's tap lands on whatever
// lies on it, as a player's would.
bool TapPoint(engine::Engine& engine, const engine::Camera& camera, const Snake& snake,
              engine::Vec2& out) {
    if (const std::optional<engine::Vec2> reachable = FindTapPoint(engine, snake)) {
        out = *reachable;
        return true;
    }
    const auto& followers = snake.followerList();
    // Integer division picks the middle: index 2 of five followers, and also index 2 of four. An
    // empty list leaves no point to tap.
    const engine::PathFollower* middle =
        followers.empty() ? nullptr : followers[followers.size() / 2].get();
    if (!middle) {
        return false;
    }
    const engine::Vec3 at = camera.WorldToScreenPoint(middle->transform().position());
    out = {at.x, at.y};
    return true;
}

std::string TapSnake(engine::ScenarioRunner& runner, const std::vector<std::string>& args) {
    int index = -1;
    // The argument count is tested first, so args[0] is read only when it exists. Text that does
    // not start with a number, or a number too large for an int, comes back as an error code and
    // leads to the usage message.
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
    // The camera is tested before it is dereferenced for the tap point, and the index has already
    // been checked against both ends of the list.
    if (!camera ||
        !TapPoint(runner.engine(), *camera, *snakes[static_cast<std::size_t>(index)], point)) {
        return "snake " + args[0] + " cannot be tapped: no main camera or no body on the board";
    }
    // The tap has to be queued before the frame runs, or that frame would have no tap to handle.
    runner.engine().System<engine::Input>().QueueTap(point);
    runner.RunFrames(1);
    return {};
}

// A finger on the board at world coordinates (x, z), through the input path and the same
// picking as a player's tap.
std::string TapAt(engine::ScenarioRunner& runner, const std::vector<std::string>& args) {
    double x = 0.0;
    double z = 0.0;
    const double limit = content::kBoardRange;
    // Both numbers must parse and lie within the board's range, limits included, before anything
    // is projected to the screen.
    if (args.size() != 2 || !engine::scenario::ParseNumber(args[0], &x) ||
        !engine::scenario::ParseNumber(args[1], &z) || std::fabs(x) > limit ||
        std::fabs(z) > limit) {
        return std::string("usage: tap at X Y (world units on the board, each from -100 to 100)");
    }
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        return "tap at: no main camera";
    }
    // The second argument is world z on the plane at height 0: "tap at 2 -3" aims at (2, 0, -3).
    const engine::Vec3 at = camera->WorldToScreenPoint(
        engine::Vec3{static_cast<float>(x), 0.0f, static_cast<float>(z)});
    runner.engine().System<engine::Input>().QueueTap(engine::Vec2{at.x, at.y});
    runner.RunFrames(1);
    return {};
}

}  // namespace

std::vector<Snake*> LiveSnakes(engine::Engine& engine) {
    std::vector<Snake*> snakes;
    LiveSnakes(engine, snakes);
    return snakes;
}

// Null both when there is no manager and when the manager has no level. Callers take null as the
// sign to judge or search for snakes without a level.
const LevelOnBoard* LevelInPlay() {
    const SnakeTangleManager* manager = SnakeTangleManager::Instance.get();
    return manager ? manager->levelOnBoard() : nullptr;
}

// Replaces whatever the vector held, so a caller can reuse one across calls. With a level in play,
// the level's own list and order are taken as they are.
void LiveSnakes(engine::Engine& engine, std::vector<Snake*>& out) {
    if (const LevelOnBoard* level = LevelInPlay()) {
        out = level->SnakesInScene();
        return;
    }
    // Snakes on a bare board, with no level around them.
    engine.FindComponents<Snake>(out);
    // A search of the scene can still find snakes whose objects are being destroyed; they are
    // dropped here so that they take up no index.
    std::erase_if(out, [](const Snake* snake) { return snake->object().isDestroying(); });
}

void RegisterSnakeAutomation(engine::ScenarioRunner& runner) {
    runner.RegisterCommand("tap snake", TapSnake);
    runner.RegisterCommand("tap at", TapAt);
    // The puzzle's commands and sections come along with this call, so a caller that also
    // registered them itself would do so twice.
    RegisterPuzzleAutomation(runner);
    runner.RegisterDumpSection("snakes", [&runner] {
        // One list serves both the loop and the tangled indices, which keeps the two in agreement
        // within a dump.
        const std::vector<Snake*> snakes = LiveSnakes(runner.engine());
        Json list = Json::array();
        for (const Snake* snake : snakes) {
            list.push_back(DescribeSnake(*snake, snakes));
        }
        return list;
    });
}

}  // namespace game
