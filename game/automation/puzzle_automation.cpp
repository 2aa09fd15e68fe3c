/*
 * Lets a scenario tap a snake by the verdict the puzzle gives it, and read back traps, way glows,
 * sounds and the last refusal. The three tap commands share one builder: it walks the live snakes
 * in order, compares each verdict with the wanted one, queues a tap on the first match within
 * reach and runs a frame so the game can respond. The sections and probes look up their components
 * on each call and keep nothing between calls. Most of the sections hold a reference to the
 * runner, which must therefore outlive its registrations.
 */
#include "game/automation/puzzle_automation.h"

#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/automation/scenario_runner.h"
#include "engine/core/engine.h"
#include "game/automation/snake_automation.h"
#include "game/automation/snake_tap.h"
#include "game/levelplay/level_on_board.h"
#include "game/levelplay/refusal_reasons.h"
#include "game/snakes/snake.h"
#include "game/snakes/snake_rules.h"
#include "game/snakes/trap.h"
#include "game/snakes/trap_jaws.h"
#include "game/snakes/way_glow.h"

namespace game {
namespace {

// Builds a command that returns an empty string on success and a message otherwise. Both texts are
// moved into the closure because it outlives this call; the second one completes both failure
// messages, so it has to read well after "no snake" and after "every snake that".
engine::ScenarioRunner::Command TapBy(puzzle::Verdict wanted, std::string words, std::string what) {
    return [wanted, words = std::move(words), what = std::move(what)](
               engine::ScenarioRunner& runner, const std::vector<std::string>& args) {
        if (!args.empty()) {
            return "usage: " + words;
        }
        bool unreachable = false;
        const LevelOnBoard* level = LevelInPlay();
        for (const Snake* snake : LiveSnakes(runner.engine())) {
            // The level judges its own snakes; without a level the snake is judged alone. A snake
            // that currently has no verdict equals no wanted value and is passed over.
            if ((level ? level->VerdictOf(*snake) : JudgeTap(*snake)) != wanted) {
                continue;
            }
            if (QueueTapOn(runner.engine(), *snake)) {
                runner.RunFrames(1);
                return std::string{};
            }
            // A match out of reach does not end the search, since a later snake may have the same
            // verdict. The flag only keeps the two failures apart: nothing matched, or everything
            // that matched was out of reach.
            unreachable = true;
        }
        return unreachable ? "every snake that " + what + " is out of a finger's reach"
                           : "no snake " + what;
    };
}

// What the last refused tap shows while it shows: snakes by build index, the way drawn as board
// points, and what blocks it.
engine::ScenarioRunner::Json Refusal(engine::Engine& engine) {
    using Json = engine::ScenarioRunner::Json;
    const std::vector<RefusalReasons*> all = engine.FindComponents<RefusalReasons>();
    if (all.empty()) {
        return nullptr;
    }
    const RefusalReasons& reasons = *all.front();
    // These three keys are present whenever the component exists. The verdict, snake, way and
    // block are added only while there is a reason, so a scenario should look at "showing" first.
    Json out{{"showing", reasons.reason().has_value()},
             {"left", reasons.left()},
             {"faintWays", reasons.faintWaysShown()}};
    if (const auto& reason = reasons.reason()) {
        out["verdict"] = puzzle::VerdictName(reason->verdict);
        out["snake"] = reason->snake;
        out["highlighted"] = reason->highlighted;
        Json way = Json::array();
        for (const engine::Vec2 p : reason->wayDrawn) {
            way.push_back({{"x", p.x}, {"y", p.y}});
        }
        out["way"] = std::move(way);
        // Null when the reason names no blocker, with the key still present.
        out["block"] = reason->block ? Json{{"kind", puzzle::WayBlockKindName(reason->block->kind)},
                                            {"index", reason->block->index},
                                            {"x", reason->block->at.x},
                                            {"y", reason->block->at.y}}
                                     : Json(nullptr);
    }
    return out;
}

}  // namespace

void RegisterPuzzleAutomation(engine::ScenarioRunner& runner) {
    runner.RegisterDumpSection("traps", [&runner] {
        engine::ScenarioRunner::Json list = engine::ScenarioRunner::Json::array();
        for (const Trap* trap : runner.engine().FindComponents<Trap>()) {
            const engine::Vec3 at = trap->transform().position();
            const auto* jaws = trap->object().GetComponentInChildren<TrapJaws>();
            // A trap without jaws reports them as not shut. The position is a plain pair of world
            // x and z.
            list.push_back({{"routeIndex", trap->routeIndex()},
                            {"hasStepped", trap->hasStepped()},
                            {"istrapped", trap->caught()},
                            {"jawsShut", jaws && jaws->snapped()},
                            {"position", {at.x, at.z}}});
        }
        return list;
    });
    // Each way a trap crosses: whether it shows safe now, and how long until the trap is on it.
    runner.RegisterDumpSection("wayGlows", [&runner] {
        engine::ScenarioRunner::Json list = engine::ScenarioRunner::Json::array();
        for (const WayGlow* glow : runner.engine().FindComponents<WayGlow>()) {
            const Trap* trap = glow->trap.get();
            // A glow with no trap reports -1 instead of a time, and one with no snake is still
            // listed.
            list.push_back({{"recordIndex", glow->recordIndex},
                            {"hasSnake", glow->snake.get() != nullptr},
                            {"lit", glow->lit()},
                            {"lead", glow->lead},
                            {"untilTrap", trap ? trap->SecondsUntilOnWay(glow->way) : -1.0}});
        }
        return list;
    });
    runner.RegisterProbe("sound", [](engine::ScenarioRunner& r, std::string_view clip) {
        return engine::ScenarioRunner::ProbeResult{
            r.engine().System<engine::AudioSystem>().CountPlays(clip), {}};
    });
    // Plays of the clip a player could hear: its group chain let it through at -60 dB or more
    // when it started (a switched-off group stands at -80 dB).
    runner.RegisterProbe("heard", [](engine::ScenarioRunner& r, std::string_view clip) {
        // As a linear volume, 0.001 is -60 dB, since 20 * log10(0.001) = -60. A group at -80 dB
        // gives 0.0001 and falls below the limit, while exactly 0.001 still counts.
        constexpr float kAudible = 0.001f;
        int heard = 0;
        for (const engine::PlayRecord& play : r.engine().System<engine::AudioSystem>().plays()) {
            heard += play.clip == clip && play.effectiveVolume >= kAudible ? 1 : 0;
        }
        return engine::ScenarioRunner::ProbeResult{heard, {}};
    });
    runner.RegisterDumpSection("refusal", [&runner] { return Refusal(runner.engine()); });
    // The commands differ only in the verdict they look for and in their wording.
    runner.RegisterCommand("tap free",
                           TapBy(puzzle::Verdict::MayLeave, "tap free", "may leave now"));
    runner.RegisterCommand("tap under",
                           TapBy(puzzle::Verdict::LiesUnder, "tap under", "lies under another"));
    runner.RegisterCommand("tap blocked", TapBy(puzzle::Verdict::Blocked, "tap blocked",
                                                "lies on top with its way out blocked"));
}

}  // namespace game
