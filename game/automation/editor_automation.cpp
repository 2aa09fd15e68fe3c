/*
 * Drives the level editor from a scenario and describes its state in the dump. The open commands
 * prepare a file in the data folder's editor directory and pass it to the editor scene, which is
 * registered on first use and reused afterwards. The pointer commands turn board coordinates into
 * screen points through the main camera and feed them to the input system, running frames in
 * between, so a scene with a camera must be up before they can work. The dump reads the current
 * session and its verdict without changing either.
 */
#include "game/automation/editor_automation.h"

#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "engine/automation/scenario_runner.h"
#include "engine/automation/scenario_values.h"
#include "engine/core/camera.h"
#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "game/bootstrap/game_context_system.h"
#include "game/content/level_writer.h"
#include "game/level_editor/editor_session.h"
#include "game/level_editor/level_editor_scene.h"

namespace game {
namespace {

using Json = engine::ScenarioRunner::Json;
using Args = std::vector<std::string>;
using engine::Vec2;

// Only builds the path; the folder itself is created by OpenCommand when it copies a file in.
std::filesystem::path EditorFolder(engine::ScenarioRunner& runner) {
    const GameContext& context = *runner.engine().System<GameContextSystem>().context;
    return context.dataDir / "editor";
}

// The scene can already be registered by an earlier command in the same run, in which case only
// the file is handed over. Both ways return an empty string, so callers pass the result on as
// success.
std::string Open(engine::ScenarioRunner& runner, const std::filesystem::path& file) {
    engine::Engine& e = runner.engine();
    if (!e.scenes().IsRegistered(kLevelEditorScene)) {
        RegisterLevelEditor(e, e.System<GameContextSystem>().context, file);
    } else {
        OpenInEditor(e, file);
    }
    return {};
}

std::string OpenCommand(engine::ScenarioRunner& runner, const Args& args) {
    if (args.size() != 1) {
        return "usage: editor open FILE (relative paths start at the repository root)";
    }
    const GameContext& context = *runner.engine().System<GameContextSystem>().context;
    std::filesystem::path source = args[0];
    if (source.is_relative()) {
        source = context.contentDir.parent_path() / source;
    }
    // The scenario edits a copy, so nothing it saves lands in the repository.
    const std::filesystem::path copy = EditorFolder(runner) / source.filename();
    std::error_code ec;
    // The result is not looked at here: copy_file sets `ec` anew, so a folder that could not be
    // made shows up as a failed copy with its message.
    std::filesystem::create_directories(copy.parent_path(), ec);
    // Overwriting lets a scenario run again over the copy an earlier run left, starting from the
    // source each time. The copy keeps only the file name, so a/1.json and b/1.json share one copy
    // and the later open replaces it.
    if (!std::filesystem::copy_file(source, copy, std::filesystem::copy_options::overwrite_existing,
                                    ec)) {
        return "editor open: cannot copy " + source.string() + ": " + ec.message();
    }
    return Open(runner, copy);
}

std::string NewCommand(engine::ScenarioRunner& runner, const Args& args) {
    if (args.size() != 1 || args[0].find('/') != std::string::npos) {
        return "usage: editor new NAME (a file name in the data folder's editor/)";
    }
    std::error_code ec;
    // A file of that name from an earlier run would otherwise be opened with its old content.
    // Removing a file that does not exist is no error, and the `ec` overload reports trouble
    // without throwing.
    std::filesystem::remove(EditorFolder(runner) / args[0], ec);
    return Open(runner, EditorFolder(runner) / args[0]);
}

// The board lies flat in the world: its x is the world's x, its y is the world's z, and the height
// is 0. Empty when there is no main camera to project with.
std::optional<Vec2> ScreenPoint(double x, double y) {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        return std::nullopt;
    }
    const engine::Vec3 at =
        camera->WorldToScreenPoint({static_cast<float>(x), 0.0f, static_cast<float>(y)});
    return Vec2{at.x, at.y};
}

// Sizes `out` to match the words, and accepts -1000 and 1000 themselves. On false the earlier
// entries may already be filled, so the caller must not use them.
bool ReadPoints(const Args& args, std::vector<double>& out) {
    out.resize(args.size());
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (!engine::scenario::ParseNumber(args[i], &out[i]) || out[i] < -1000.0 ||
            out[i] > 1000.0) {
            return false;
        }
    }
    return true;
}

// A press, a drag in even steps and a release, one frame each, as a hand would do it.
std::string Gesture(engine::ScenarioRunner& runner, const Args& args, bool drag) {
    std::vector<double> at;
    // The count is tested before the numbers are read, so past this point `at` holds exactly two
    // values for a click and four for a drag.
    if (args.size() != (drag ? 4u : 2u) || !ReadPoints(args, at)) {
        return drag ? "usage: editor drag X1 Y1 X2 Y2 (board coordinates)"
                    : "usage: editor click X Y (board coordinates)";
    }
    const std::optional<Vec2> from = ScreenPoint(at[0], at[1]);
    // A click ends where it began, which lets the release below serve both gestures.
    const std::optional<Vec2> to = args.size() == 4 ? ScreenPoint(at[2], at[3]) : from;
    if (!from || !to) {
        return "no camera looks at the board";
    }
    engine::Input& input = runner.engine().System<engine::Input>();
    // The pointer is put at the start with the button up and then pressed there, so the press is
    // not also a jump from wherever the last gesture ended.
    input.SetPointer(*from, false);
    input.SetPointer(*from, true);
    runner.RunFrames(1);
    constexpr int kSteps = 6;
    // A click skips this loop. A drag of 60 pixels moves to 10, 20 and so on up to 60, so the last
    // step already reaches the end before the release. The cast keeps i / 6 from being an integer
    // division, which would give 0 for the first five steps. In all a drag takes eight frames and
    // a click two.
    for (int i = 1; args.size() == 4 && i <= kSteps; ++i) {
        input.SetPointer(*from + (*to - *from) * (static_cast<float>(i) / kSteps), true);
        runner.RunFrames(1);
    }
    input.SetPointer(*to, false);
    runner.RunFrames(1);
    return {};
}

Json PartJson(const editor::Part& part) {
    // Indexed by the enumerator's value, so the names must stay in the enum's order and a new kind
    // needs its name here.
    static const char* kinds[] = {"level", "snake", "snakePoint", "trap", "trapPoint", "wall"};
    return Json{
        {"kind", kinds[static_cast<int>(part.kind)]}, {"item", part.item}, {"point", part.point}};
}

// The lists of structs are turned into JSON objects by hand first; the plain values and the
// remaining lists are passed straight to the JSON library.
Json VerdictJson(const editor::LevelVerdict& v) {
    Json misfits = Json::array();
    for (const editor::Misfit& m : v.misfits) {
        misfits.push_back({{"snake", m.snake}, {"field", m.field}, {"reason", m.reason}});
    }
    Json arrows = Json::array();
    for (const editor::WaitArrow& a : v.arrows) {
        arrows.push_back({{"from", a.from}, {"to", a.to}, {"wall", a.wall}});
    }
    return Json{{"summary", v.Summary()},
                {"loadable", v.loadable()},
                {"clearable", v.clearable},
                {"reason", v.reason},
                {"minTaps", v.grade.minTaps},
                {"longestChain", v.grade.longestChain},
                {"decoys", v.grade.decoys},
                {"freeAtStart", v.grade.freeAtStart},
                {"meanFree", v.grade.meanFree},
                {"straightShare", v.choices.straightShare},
                {"coverage", v.choices.coverage},
                {"farBlockers", v.choices.farBlockers},
                {"naiveWaste", v.choices.naiveWaste},
                {"bands", v.bands},
                {"stuck", v.stuck},
                {"misfits", std::move(misfits)},
                {"offBoard", v.offBoard},
                {"arrows", std::move(arrows)}};
}

// Null until the editor exists and has a session, so a scenario can dump this section before any
// editor command.
Json EditorState(engine::Engine& engine) {
    const LevelEditorSystem* holder = engine.FindSystem<LevelEditorSystem>();
    if (!holder || !holder->session) {
        return nullptr;
    }
    EditorSession& s = *holder->session;
    // As with the part names, the order must follow the tool enum.
    static const char* tools[] = {"snakes", "traps", "walls"};
    return Json{{"file", s.file().filename().string()},
                {"unsaved", s.unsaved()},
                {"tool", tools[static_cast<int>(s.tool)]},
                {"selection", PartJson(s.selection)},
                {"status", s.status},
                {"canUndo", s.edit().canUndo()},
                {"canRedo", s.edit().canRedo()},
                {"level", content::LevelToJson(s.level())},
                {"playing", s.playing},
                // After a test play: whether the level came back as it went.
                {"sameAsPlayed", s.level() == s.playedFrom},
                {"verdict", VerdictJson(s.verdict())}};
}

}  // namespace

void RegisterEditorAutomation(engine::ScenarioRunner& runner) {
    runner.RegisterCommand("editor open", OpenCommand);
    runner.RegisterCommand("editor new", NewCommand);
    runner.RegisterCommand("editor click", [](engine::ScenarioRunner& r, const Args& args) {
        return Gesture(r, args, false);
    });
    runner.RegisterCommand("editor drag", [](engine::ScenarioRunner& r, const Args& args) {
        return Gesture(r, args, true);
    });
    engine::Engine& engine = runner.engine();
    // Capturing `engine` by reference binds to the engine itself and not to the local name, so the
    // section stays valid after this function returns, for as long as the engine lives.
    runner.RegisterDumpSection("editor", [&engine] { return EditorState(engine); });
}

}  // namespace game
