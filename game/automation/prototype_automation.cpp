/*
 * Lets scenarios inspect the prototype scenes and act on the steered snake in one of them. The
 * dump section joins four independent reports, each of which searches the engine anew at every
 * dump, so a prototype that is not in the scene gives null or an empty list without disturbing the
 * rest. Both commands start from the ClassicSnakeDemo component, and their effects can be read
 * back in that same section. They return an empty string on success and the reason otherwise.
 */
#include "game/automation/prototype_automation.h"

#include <string>
#include <vector>

#include "engine/automation/scenario_runner.h"
#include "engine/automation/scenario_values.h"
#include "engine/core/engine.h"
#include "game/prototypes/classic_snake_demo.h"
#include "game/prototypes/enable_components_in_order.h"
#include "game/prototypes/example.h"
#include "game/prototypes/player_controller.h"
#include "game/prototypes/test.h"

namespace game {
namespace {

using Json = engine::ScenarioRunner::Json;
using Args = std::vector<std::string>;

Json ClassicSnake(engine::Engine& engine) {
    const ClassicSnakeDemo* demo = engine.FindComponent<ClassicSnakeDemo>();
    // The player is reached through the demo, so a missing demo and a demo without a player both
    // make the section null.
    const PlayerController* player = demo ? demo->player.get() : nullptr;
    if (!player) {
        return nullptr;
    }
    Json collectables = Json::array();
    for (const engine::SceneObject* o : engine.FindAllWithTag("Collectable")) {
        collectables.push_back(o->name());
    }
    const engine::Vec3 head = player->transform().position();
    // The path and the tail are given as lengths only, and the head as x and z without its height.
    // The listener count makes the effect of `classic unlisten` visible.
    return {{"startingLength", player->startingLength},
            {"path", player->path.size()},
            {"tail", player->tail.size()},
            {"head", {head.x, head.z}},
            {"alive", demo->alive()},
            {"deaths", demo->deaths()},
            {"eaten", demo->eaten()},
            {"deathListeners", player->deathEvent.listenerCount()},
            {"collectables", collectables}};
}

Json Stagers(engine::Engine& engine) {
    // With no stager in the scene this stays an empty list, not null.
    Json list = Json::array();
    for (const EnableComponentsInOrder* stager : engine.FindComponents<EnableComponentsInOrder>()) {
        list.push_back({{"name", stager->name()},
                        {"stages", stager->componentsToEnable.size()},
                        {"stagesReached", stager->stagesReached()}});
    }
    return list;
}

// The bodies sliding on paths: the hand-built one and the one rigged while the scene runs.
Json SlidingBodies(engine::Engine& engine) {
    Json list = Json::array();
    for (const Test* test : engine.FindComponents<Test>()) {
        // The last follower is taken as the head. Before there are followers its clip end is null,
        // which keeps "not rigged yet" apart from a clip end of 0.
        const engine::PathFollower* head =
            test->follwer.empty() ? nullptr : test->follwer.back().get();
        list.push_back({{"name", test->name()},
                        {"isInit", test->isInit()},
                        {"bones", test->bones.size()},
                        {"follwer", test->follwer.size()},
                        {"speed", test->speed},
                        {"headClipEnd", head ? Json(head->clipEnd()) : Json(nullptr)}});
    }
    return list;
}

std::string Touch(engine::ScenarioRunner& runner, const Args& args) {
    const ClassicSnakeDemo* demo = runner.engine().FindComponent<ClassicSnakeDemo>();
    PlayerController* player = demo ? demo->player.get() : nullptr;
    if (!player) {
        return "no steered snake in this scene";
    }
    int index = 0;
    // The order matters: the text must parse and the index must lie within the tail before
    // tail[index] is read. An empty slot in the tail is refused like a bad index.
    if (args.size() != 1 || !engine::scenario::ParseInt(args[0], &index) || index < 0 ||
        static_cast<std::size_t>(index) >= player->tail.size() || !player->tail[index]) {
        // The size becomes an int before 1 is taken off, so an empty tail prints -1 instead of a
        // huge unsigned number. A tail of four parts prints "0 to 3".
        return "usage: classic touch N (a tail part, 0 to " +
               std::to_string(static_cast<int>(player->tail.size()) - 1) + ")";
    }
    // The part is laid on the head between two frames; the next physics step finds the touch,
    // and the tail movement of that frame puts the part back on the trail.
    player->tail[index]->transform().SetPosition(player->transform().position());
    runner.RunFrames(1);
    return {};
}

std::string Unlisten(engine::ScenarioRunner& runner, const Args& args) {
    ClassicSnakeDemo* demo = runner.engine().FindComponent<ClassicSnakeDemo>();
    // One test covers two failures; when both apply, the usage text is the one returned.
    if (!args.empty() || !demo) {
        return args.empty() ? "no steered snake in this scene" : "usage: classic unlisten";
    }
    demo->StopListening();
    return {};
}

}  // namespace

// The callbacks find their components when they run, so registration can come before any prototype
// scene is loaded.
void RegisterPrototypeAutomation(engine::ScenarioRunner& runner) {
    engine::Engine& engine = runner.engine();
    runner.RegisterCommand("classic touch", Touch);
    runner.RegisterCommand("classic unlisten", Unlisten);
    runner.RegisterDumpSection("prototypes", [&engine] {
        const Example* example = engine.FindComponent<Example>();
        return Json{{"classicSnake", ClassicSnake(engine)},
                    {"stagers", Stagers(engine)},
                    {"tests", SlidingBodies(engine)},
                    {"example", example ? Json{{"text", example->text}} : Json(nullptr)}};
    });
}

}  // namespace game
