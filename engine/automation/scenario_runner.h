#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/automation/scenario_values.h"

namespace engine {

class Engine;
class FrameDriver;

// Runs scenario files: one command a line, driving the real frame loop through a FrameDriver.
// Commands, expectation probes and state-dump sections are registered by whoever owns the thing
// they look at, so the runner itself knows nothing of the game.
//
// Exit status: 0 when every expectation held, 1 when one failed, 2 when the scenario could not run
// (unknown command, missing object), reported as FILE:LINE.
class ScenarioRunner {
  public:
    using Json = nlohmann::json;
    // Returns an empty string on success, otherwise why the command could not run.
    using Command = std::function<std::string(ScenarioRunner&, const std::vector<std::string>&)>;
    struct ProbeResult {
        Json value;
        std::string error;  // non-empty: the probe could not look (missing object...)
    };
    using Probe = std::function<ProbeResult(ScenarioRunner&, std::string_view argument)>;
    using DumpSection = std::function<Json()>;

    static constexpr int kPassed = 0;
    static constexpr int kFailed = 1;
    static constexpr int kCannotRun = 2;

    ScenarioRunner(Engine& engine, FrameDriver& driver, std::ostream& out, std::ostream& err);

    // `words` is the command's leading word or words ("wait", "tap snake"); the longest
    // registered match wins and the handler gets the remaining words.
    void RegisterCommand(std::string words, Command command);
    // `prefix` is what stands before the colon in `expect PREFIX:ARGUMENT OP VALUE`.
    void RegisterProbe(std::string prefix, Probe probe);
    void RegisterDumpSection(std::string key, DumpSection section);

    int RunFile(const std::filesystem::path& file);
    int RunText(std::string_view text, const std::string& name);

    Json Dump() const;
    // Where screenshots go in window mode.
    void SetScreenshotDir(std::filesystem::path dir) { screenshotDir_ = std::move(dir); }

    // For command handlers.
    Engine& engine() const { return engine_; }
    FrameDriver& driver() const { return driver_; }
    void RunFrames(int frames);
    void RunSeconds(double seconds);
    // Runs frames until `done` holds; false if it did not within `maxSeconds`.
    bool RunUntil(const std::function<bool()>& done, double maxSeconds);

    // Compares an actual value against the text of an expectation; exposed for tests.
    static bool Compare(const Json& actual, std::string_view op, std::string_view expected,
                        std::string* problem);

  private:
    using Line = scenario::ScenarioLine;
    int RunLine(const Line& line, const std::string& name);
    int Expect(const Line& line, const std::string& name);
    void RegisterBuiltins();

    Engine& engine_;
    FrameDriver& driver_;
    std::ostream& out_;
    std::ostream& err_;
    std::map<std::string, Command> commands_;
    std::map<std::string, Probe> probes_;
    std::vector<std::pair<std::string, DumpSection>> sections_;
    std::filesystem::path screenshotDir_ = ".";
    bool anyFailed_ = false;
};

}  // namespace engine
