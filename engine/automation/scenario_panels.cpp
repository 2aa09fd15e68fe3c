/*
 * Lets a scenario work tool panel widgets by their label, through the script object that
 * ToolPanels owns. A command queues one step there and RunStep then runs the frame that can take
 * it, so queuing has to come first. The text RunStep returns is the command's own result, empty on
 * success. The probe queues nothing and runs no frame.
 */
#include "engine/automation/scenario_panels.h"

#include <string>
#include <vector>

#include "engine/automation/scenario_runner.h"
#include "engine/core/engine.h"
#include "engine/core/tool_panel.h"

namespace engine {
namespace {

// Joins the words from `from` up to but not including `to` with single spaces.
std::string Joined(const std::vector<std::string>& words, std::size_t from, std::size_t to) {
    std::string out;
    for (std::size_t i = from; i < to; ++i) {
        out += (out.empty() ? "" : " ") + words[i];
    }
    return out;
}

// Runs the frame that draws the panels and says whether the queued step was taken; then one more,
// so the panels show what the step did, as a designer sees it.
std::string RunStep(ScenarioRunner& r, const std::string& label) {
    ToolPanelScript& script = r.engine().System<ToolPanels>().script();
    r.RunFrames(1);
    if (!script.idle()) {
        // A step left pending could be taken by a later frame, in the middle of another command.
        script.DropPending();
        return "no enabled panel widget \"" + label + "\" was shown";
    }
    if (!script.error().empty()) {
        // Copied before clearing, and cleared so that the next step does not report this error
        // again.
        std::string why = script.error();
        script.ClearError();
        return why;
    }
    r.RunFrames(1);
    return {};
}

}  // namespace

void RegisterPanelCommands(ScenarioRunner& runner) {
    runner.RegisterCommand("panel click",
                           [](ScenarioRunner& r, const std::vector<std::string>& args) {
                               if (args.empty()) {
                                   return std::string("usage: panel click LABEL");
                               }
                               const std::string label = Joined(args, 0, args.size());
                               r.engine().System<ToolPanels>().script().Press(label);
                               return RunStep(r, label);
                           });
    runner.RegisterCommand("panel set",
                           [](ScenarioRunner& r, const std::vector<std::string>& args) {
                               if (args.size() < 2) {
                                   return std::string("usage: panel set LABEL VALUE");
                               }
                               // At least two words are certain here, so the label has one or
                               // more: "Grid size 8" gives label "Grid size" and value "8".
                               const std::string label = Joined(args, 0, args.size() - 1);
                               r.engine().System<ToolPanels>().script().Set(label, args.back());
                               return RunStep(r, label);
                           });
    runner.RegisterProbe("panel", [](ScenarioRunner& r, std::string_view text) {
        int count = 0;
        for (const std::string& line : r.engine().System<ToolPanels>().script().shown()) {
            // A line counts once however often it contains the text.
            count += line.find(text) != std::string::npos ? 1 : 0;
        }
        return ScenarioRunner::ProbeResult{count, {}};
    });
}

}  // namespace engine
