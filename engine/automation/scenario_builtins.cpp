// The commands, probes and dump sections every scenario has, whatever game runs.

#include <algorithm>

#include "engine/automation/scenario_panels.h"
#include "engine/automation/scenario_runner.h"
#include "engine/automation/scenario_values.h"
#include "engine/backend/frame_driver.h"
#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/text_source.h"
#include "engine/platform/app_services.h"
#include "engine/platform/calendar.h"
#include "engine/platform/preferences.h"

namespace engine {

using namespace scenario;
using Json = nlohmann::json;

// Fills the runner's tables of commands, probes and dump sections. Command handlers check their
// words before touching the engine and answer with a string: empty means done, anything else is
// why the command could not run, mostly a usage line. Command and probe handlers get the runner as
// an argument, while most dump sections capture `this`; that holds because the runner itself
// stores them.
void ScenarioRunner::RegisterBuiltins() {
    RegisterCommand("wait", [](ScenarioRunner& r, const std::vector<std::string>& args) {
        double seconds = 0;
        if (args.size() != 1 || !ParseNumber(args[0], &seconds) || seconds < 0 ||
            seconds > kMaxWaitSeconds) {
            return "usage: wait SECONDS (a number from 0 to " +
                   std::to_string(static_cast<int>(kMaxWaitSeconds)) + ")";
        }
        r.RunSeconds(seconds);
        return std::string();
    });
    RegisterCommand("pref", [](ScenarioRunner&, const std::vector<std::string>& args) {
        int value = 0;
        if (args.size() != 2 || !ParseInt(args[1], &value)) {
            return std::string("usage: pref KEY INTEGER");
        }
        Preferences::SetInt(args[0], value);
        return std::string();
    });
    RegisterCommand("scene", [](ScenarioRunner& r, const std::vector<std::string>& args) {
        if (args.size() != 1) {
            return std::string("usage: scene NAME");
        }
        // This only starts the load. Frames have to run for it to finish, so the command waits
        // below, and the next one begins with the scene up or is told that it did not come up.
        auto load = r.engine().scenes().LoadSceneAsync(args[0]);
        if (!load) {
            return "no scene named \"" + args[0] + "\"";
        }
        if (!r.RunUntil([&load] { return load->isDone; }, 10.0)) {
            return "scene \"" + args[0] + "\" did not come up";
        }
        return std::string();
    });
    RegisterCommand("key", [](ScenarioRunner& r, const std::vector<std::string>& args) {
        // "Control+Z": the keys before the last are held while the last is pressed.
        std::vector<Key> keys;
        // The `keys.empty()` half makes the body run at least once, so a wrong number of words
        // passes an empty name to KeyFromName, and `keys.back()` further down has an element to
        // return. For "Control+Z" the first pass takes "Control" and leaves "Z"; the second finds
        // no plus, takes the whole rest and ends the loop.
        for (std::string_view rest = args.size() == 1 ? std::string_view(args[0]) : "";
             !rest.empty() || keys.empty();) {
            const std::size_t plus = rest.find('+');
            keys.push_back(KeyFromName(rest.substr(0, plus)));
            if (keys.back() == Key::Unknown) {
                return std::string(
                    "usage: key NAME or key HELD+NAME (A, D, W, S, Left, Right, Up, Down, Space, "
                    "Escape, Enter, F1, U, Delete, Z, Y, Control)");
            }
            rest = plus == std::string_view::npos ? std::string_view{} : rest.substr(plus + 1);
        }
        Input& input = r.engine().System<Input>();
        // Every key but the last goes down first, so the last is pressed while they are held. A
        // single key skips both loops and is only pressed. The releases are handed to Input before
        // any frame runs, which is why the frame count at the end depends on the number of keys.
        for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
            input.SetKeyDown(keys[i], true);
        }
        input.PressForOneFrame(keys.back());
        for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
            input.SetKeyDown(keys[i], false);
        }
        // A chord lets go of its held keys in a frame of its own, before the next command.
        r.RunFrames(keys.size() > 1 ? 2 : 1);
        return std::string();
    });
    RegisterCommand("tap", [](ScenarioRunner& r, const std::vector<std::string>& args) {
        double x = 0;
        double y = 0;
        if (args.size() != 2 || !ParseNumber(args[0], &x) || !ParseNumber(args[1], &y) || x < 0 ||
            x > 1 || y < 0 || y > 1) {
            return std::string("usage: tap X Y (fractions of width and height from the top-left)");
        }
        // The size is read when the command runs, so a tap after `screen` lands by the new size.
        // On a screen of 1080 by 1920, `tap 0.5 0.25` becomes pixel (540, 480).
        const Screen& s = r.engine().screen();
        r.engine().System<Input>().QueueTap(
            {static_cast<float>(x * s.width), static_cast<float>(y * s.height)});
        // The tap is only queued above; this frame gives the game its chance to receive it.
        r.RunFrames(1);
        return std::string();
    });
    RegisterCommand("clock", [](ScenarioRunner&, const std::vector<std::string>& args) {
        // A wrong number of words is folded into the same empty result as a date that does not
        // parse, so one check covers both.
        const std::optional<CalendarDate> date =
            args.size() == 1 ? CalendarDate::Parse(args[0]) : std::nullopt;
        if (!date) {
            return std::string("usage: clock YYYY-MM-DD (a real day from 1970 to 9999)");
        }
        Calendar::SetToday(date);
        return std::string();
    });
    RegisterCommand("network", [](ScenarioRunner&, const std::vector<std::string>& args) {
        if (args.size() != 1 || (args[0] != "on" && args[0] != "off")) {
            return std::string("usage: network on|off");
        }
        AppServices::SetOnline(args[0] == "on");
        return std::string();
    });
    // A headless run pretends a screen of that size from the next frame on, as a phone turned
    // or a window resized would report; a window keeps the size it has.
    RegisterCommand("screen", [](ScenarioRunner& r, const std::vector<std::string>& args) {
        constexpr int kMinSide = 64;
        constexpr int kMaxSide = 8192;
        int width = 0;
        int height = 0;
        // Checking the smaller side against the minimum and the larger against the maximum covers
        // both sides at once: 1080 by 32 fails on the 32, 9000 by 500 on the 9000.
        if (args.size() != 2 || !ParseInt(args[0], &width) || !ParseInt(args[1], &height) ||
            std::min(width, height) < kMinSide || std::max(width, height) > kMaxSide) {
            return std::string("usage: screen WIDTH HEIGHT (pixels, each from 64 to 8192)");
        }
        if (r.driver().hasWindow()) {
            return std::string("screen: a window keeps its own size; run with --window WxH");
        }
        r.engine().screen().width = width;
        r.engine().screen().height = height;
        r.RunFrames(1);
        return std::string();
    });
    RegisterCommand("screenshot", [](ScenarioRunner& r, const std::vector<std::string>& args) {
        if (args.size() != 1) {
            return std::string("usage: screenshot NAME");
        }
        // Skipping counts as success, unlike `screen` with a window, so a scenario that takes
        // pictures also runs headless; only the log tells that none was saved.
        if (!r.driver().hasWindow()) {
            Log::Info("screenshot " + args[0] + " skipped: no window in headless mode");
            return std::string();
        }
        // The directory is read when the command runs, so a SetScreenshotDir call made after
        // registration still counts.
        const auto file = r.screenshotDir_ / (args[0] + ".png");
        if (!r.driver().SaveScreenshot(file)) {
            return "could not save " + file.string();
        }
        return std::string();
    });

    RegisterProbe("pref", [](ScenarioRunner&, std::string_view key) {
        ProbeResult r;
        const std::string k(key);
        // A key that was never stored gives null rather than 0, so an expectation can tell it from
        // a stored 0.
        r.value = Preferences::HasKey(k) ? Json(Preferences::GetInt(k, 0)) : Json(nullptr);
        return r;
    });
    RegisterProbe("log", [](ScenarioRunner&, std::string_view text) {
        // The value is a number of matches, not a yes or no, so an expectation can also ask for
        // exactly one, or for none.
        return ProbeResult{Log::CountContaining(text), {}};
    });
    RegisterProbe("state", [](ScenarioRunner& runner, std::string_view path) {
        // Builds the whole dump for each look and then picks one value out of it, so it reaches
        // whatever sections are registered by then, including those the game adds.
        return ProbeResult{Navigate(runner.Dump(), path), {}};
    });
    RegisterProbe("active", [](ScenarioRunner& runner, std::string_view name) {
        SceneObject* o = FindNamed(runner.engine(), name);
        if (!o) {
            // A missing object is reported as an error, not as false: false is kept for an object
            // that exists but is inactive, itself or through a parent.
            return ProbeResult{nullptr, "no object named \"" + std::string(name) + "\""};
        }
        return ProbeResult{o->activeInHierarchy(), {}};
    });
    RegisterProbe("text", [](ScenarioRunner& runner, std::string_view name) {
        SceneObject* o = FindNamed(runner.engine(), name);
        if (!o) {
            return ProbeResult{nullptr, "no object named \"" + std::string(name) + "\""};
        }
        // The first component that is a TextSource decides, so if an object has several, the later
        // ones are not looked at.
        for (const auto& c : o->components()) {
            if (const auto* text = dynamic_cast<const TextSource*>(c.get())) {
                return ProbeResult{text->displayedText(), {}};
            }
        }
        return ProbeResult{nullptr, "\"" + std::string(name) + "\" shows no text"};
    });

    RegisterPanelCommands(*this);

    RegisterDumpSection("scene", [this] { return Json(engine_.scenes().activeSceneName()); });
    RegisterDumpSection("time", [this] {
        const Time& t = engine_.time();
        return Json{{"game", t.time}, {"real", t.realtime}, {"timeScale", t.timeScale}};
    });
    RegisterDumpSection("prefs", [] {
        Json prefs = Json::object();
        for (const auto& [key, value] : Preferences::All()) {
            prefs[key] = value;
        }
        return prefs;
    });
    // Limited to the last 50 entries so that a long run does not swell the dump; the `log` probe
    // is the way to ask about text.
    RegisterDumpSection("log", [] { return Json(Log::Last(50)); });
    // Decided once, at registration: a headless dump has no "render" key at all, while a windowed
    // one has it, with null whenever the driver has no stats to give.
    if (driver_.hasWindow()) {
        RegisterDumpSection("render", [this] {
            const RenderStats* stats = driver_.renderStats();
            if (!stats) {
                return Json(nullptr);
            }
            return Json{{"triangles", stats->triangles},
                        {"drawCalls", stats->drawCalls},
                        {"world",
                         {{"triangles", stats->worldTriangles},
                          {"drawCalls", stats->worldDrawCalls},
                          {"hidden", stats->worldHidden}}},
                        {"cpuMs", stats->cpuMs},
                        {"wallMs", stats->wallMs},
                        {"antialiasing", stats->antialiasing}};
        });
    }
}

}  // namespace engine
