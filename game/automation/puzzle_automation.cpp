#include "game/automation/puzzle_automation.h"

#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/automation/scenario_runner.h"
#include "engine/core/engine.h"
#include "game/automation/snake_automation.h"
#include "game/automation/snake_tap.h"
#include "game/levelplay/level_on_board.h"
#include "game/snakes/snake.h"
#include "game/snakes/snake_rules.h"
#include "game/snakes/trap.h"
#include "game/snakes/trap_jaws.h"

namespace game {
namespace {

engine::ScenarioRunner::Command TapBy(puzzle::Verdict wanted, std::string words, std::string what) {
    return [wanted, words = std::move(words), what = std::move(what)](
               engine::ScenarioRunner& runner, const std::vector<std::string>& args) {
        if (!args.empty()) {
            return "usage: " + words;
        }
        bool unreachable = false;
        const LevelOnBoard* level = LevelInPlay();
        for (const Snake* snake : LiveSnakes(runner.engine())) {
            if ((level ? level->VerdictOf(*snake) : JudgeTap(*snake)) != wanted) {
                continue;
            }
            if (QueueTapOn(runner.engine(), *snake)) {
                runner.RunFrames(1);
                return std::string{};
            }
            unreachable = true;
        }
        return unreachable ? "every snake that " + what + " is out of a finger's reach"
                           : "no snake " + what;
    };
}

}  // namespace

void RegisterPuzzleAutomation(engine::ScenarioRunner& runner) {
    runner.RegisterDumpSection("traps", [&runner] {
        engine::ScenarioRunner::Json list = engine::ScenarioRunner::Json::array();
        for (const Trap* trap : runner.engine().FindComponents<Trap>()) {
            const engine::Vec3 at = trap->transform().position();
            const auto* jaws = trap->object().GetComponentInChildren<TrapJaws>();
            list.push_back({{"routeIndex", trap->routeIndex()},
                            {"hasStepped", trap->hasStepped()},
                            {"istrapped", trap->caught()},
                            {"jawsShut", jaws && jaws->snapped()},
                            {"position", {at.x, at.z}}});
        }
        return list;
    });
    runner.RegisterProbe("sound", [](engine::ScenarioRunner& r, std::string_view clip) {
        return engine::ScenarioRunner::ProbeResult{
            r.engine().System<engine::AudioSystem>().CountPlays(clip), {}};
    });
    runner.RegisterCommand("tap free",
                           TapBy(puzzle::Verdict::MayLeave, "tap free", "may leave now"));
    runner.RegisterCommand("tap under",
                           TapBy(puzzle::Verdict::LiesUnder, "tap under", "lies under another"));
    runner.RegisterCommand("tap blocked", TapBy(puzzle::Verdict::Blocked, "tap blocked",
                                                "lies on top with its way out blocked"));
}

}  // namespace game
