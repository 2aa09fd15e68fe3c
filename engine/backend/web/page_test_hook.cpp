/*
 * Runs scenario lines sent by the page's JavaScript and answers with one JSON text. The exported C
 * function finds the current driver's hook, whose Run feeds the lines to a ScenarioRunner and then
 * collects what it wrote to two string streams. The constructor registers the caller's commands
 * first, then the page's own dump section, probe and command, which draw on the driver's frame
 * times and the interface's layout.
 */
#include "engine/backend/web/page_test_hook.h"

#include <emscripten/emscripten.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/backend/web/web_driver.h"
#include "engine/core/engine.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// Where the page shows an active interface object: its centre in the canvas's CSS pixels, for a
// test that presses it with a real mouse or finger. Null when it is nowhere on screen.
ScenarioRunner::ProbeResult OnPage(ScenarioRunner& runner, std::string_view name) {
    Engine& engine = runner.engine();
    UiSystem* ui = engine.FindSystem<UiSystem>();
    const std::vector<SceneObject*> shown = engine.FindAll(name, false);
    if (!ui || shown.empty()) {
        // Absence gives null with no error text, so a test can tell it from an ambiguous name.
        return {nullptr, {}};
    }
    if (shown.size() > 1) {
        return {nullptr, std::to_string(shown.size()) + " active objects are named \"" +
                             std::string(name) + "\""};
    }
    const std::optional<UiRect> rect = ui->ScreenRect(*shown.front());
    if (!rect) {
        return {nullptr, {}};
    }
    // Dividing by the pixel scale gives CSS pixels: a centre at x 600 with scale 2 becomes 300. A
    // scale of zero or less counts as 1.
    const float scale = engine.screen().pixelScale > 0.0f ? engine.screen().pixelScale : 1.0f;
    const Vec2 centre = rect->center() / scale;
    return {Json{{"x", centre.x}, {"y", centre.y}}, {}};
}

Json FrameTimesJson(const WebDriver& driver) {
    Json intervals = Json::array();
    Json work = Json::array();
    // Entry i of both arrays belongs to the same frame.
    for (const WebDriver::FrameTimes& frame : driver.frameTimes()) {
        intervals.push_back(frame.intervalMs);
        work.push_back(frame.workMs);
    }
    return {{"intervalMs", intervals}, {"workMs", work}};
}

}  // namespace

PageTestHook::PageTestHook(Engine& engine, WebDriver& driver,
                           const std::function<void(ScenarioRunner&)>& registerCommands)
    : runner_(engine, driver, out_, err_) {
    if (registerCommands) {
        registerCommands(runner_);
    }
    // The lambda holds the driver by reference and reads it when called; the driver owns this
    // hook.
    runner_.RegisterDumpSection("page", [&driver] {
        return Json{{"firstFrameMs", driver.firstFrameSeconds() * 1000.0},
                    {"frames", FrameTimesJson(driver)}};
    });
    runner_.RegisterProbe("onPage", OnPage);
    runner_.RegisterCommand("page frames clear",
                            [&driver](ScenarioRunner&, const std::vector<std::string>& args) {
                                if (!args.empty()) {
                                    return std::string("usage: page frames clear");
                                }
                                driver.ClearFrameTimes();
                                return std::string();
                            });
}

std::string PageTestHook::Run(std::string_view lines) {
    // The streams outlive each call, so without this an answer would repeat earlier output.
    out_.str({});
    err_.str({});
    const int status = runner_.RunText(lines, "page");
    Json printed = Json::array();
    std::istringstream out(out_.str());
    for (std::string line; std::getline(out, line);) {
        printed.push_back(Json::parse(line, nullptr, false));
    }
    return Json{{"status", status}, {"out", printed}, {"error", err_.str()}}.dump();
}

}  // namespace engine

// Module.knottedTest.run(lines) in a page opened with ?test; null where the hook is off.
extern "C" EMSCRIPTEN_KEEPALIVE const char* knotted_test_run(const char* lines) {
    // Static so the returned pointer outlives the call; the next answer overwrites it, so the page
    // must copy the text first.
    static std::string answer;
    engine::WebDriver* driver = engine::WebDriver::current();
    if (!driver || !driver->testHook()) {
        return nullptr;
    }
    answer = driver->testHook()->Run(lines);
    return answer.c_str();
}
