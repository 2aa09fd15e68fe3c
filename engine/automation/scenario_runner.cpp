/*
 * Runs scenario text line by line and sums it up as an exit status. RunText hands each parsed line
 * to RunLine, which passes expectations to Expect, answers dump itself and looks up the rest among
 * the registered commands; their handlers come back to RunFrames, RunSeconds or RunUntil to move
 * the game on. Results go to out_ as one JSON record a line, problems to err_. A failed
 * expectation sets anyFailed_ and the run goes on, while kCannotRun ends it at once.
 */
#include "engine/automation/scenario_runner.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

#include "engine/automation/scenario_values.h"
#include "engine/backend/frame_driver.h"
#include "engine/core/file_read.h"

namespace engine {

using namespace scenario;

ScenarioRunner::ScenarioRunner(Engine& engine, FrameDriver& driver, std::ostream& out,
                               std::ostream& err)
    : engine_(engine), driver_(driver), out_(out), err_(err) {
    // Built-ins go in first, so a command, probe or section registered later under the same name
    // replaces the built-in one.
    RegisterBuiltins();
}

void ScenarioRunner::RegisterCommand(std::string words, Command command) {
    commands_[std::move(words)] = std::move(command);
}

void ScenarioRunner::RegisterProbe(std::string prefix, Probe probe) {
    probes_[std::move(prefix)] = std::move(probe);
}

void ScenarioRunner::RegisterDumpSection(std::string key, DumpSection section) {
    // Sections sit in a vector, so uniqueness of keys is kept by this search. A replaced section
    // keeps its place in the order Dump calls them.
    for (auto& [k, s] : sections_) {
        if (k == key) {
            s = std::move(section);
            return;
        }
    }
    sections_.emplace_back(std::move(key), std::move(section));
}

void ScenarioRunner::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        // A driver that wants to stop cuts the run short, and the caller is not told.
        if (!driver_.RunFrame()) {
            break;
        }
    }
}

void ScenarioRunner::RunSeconds(double seconds) {
    // Commands bound their waits; this keeps any other caller from wrapping the frame count.
    const double frames = std::clamp(seconds / driver_.frameDelta(), 0.0,
                                     static_cast<double>(std::numeric_limits<int>::max()));
    // Rounding rather than truncating keeps a division that lands just under a whole number, such
    // as 5.9999, from losing a frame.
    RunFrames(static_cast<int>(std::llround(frames)));
}

bool ScenarioRunner::RunUntil(const std::function<bool()>& done, double maxSeconds) {
    // Rounded up, so a limit of 0.04 seconds at 1/60 a frame, 2.4 frames, allows 3. The condition
    // is tested before each frame and once more at the end: one that already holds costs no frame,
    // and one met by the last frame still counts.
    const int limit = static_cast<int>(std::ceil(maxSeconds / driver_.frameDelta()));
    for (int i = 0; i < limit; ++i) {
        if (done()) {
            return true;
        }
        if (!driver_.RunFrame()) {
            return done();
        }
    }
    return done();
}
ScenarioRunner::Json ScenarioRunner::Dump() const {
    Json dump = Json::object();
    for (const auto& [key, section] : sections_) {
        dump[key] = section();
    }
    return dump;
}

bool ScenarioRunner::Compare(const Json& actual, std::string_view op, std::string_view expectedText,
                             std::string* problem) {
    const Json expected = ParseExpected(expectedText);
    if (op == "==") {
        return Equal(actual, expected);
    }
    if (op == "!=") {
        return !Equal(actual, expected);
    }
    if (op == "contains") {
        const std::string needle = AsText(expected);
        // An array contains the value when one whole item is Equal to it; a string is searched for
        // the text at any position. Other kinds of value give false.
        if (actual.is_array()) {
            for (const Json& item : actual) {
                if (Equal(item, expected)) {
                    return true;
                }
            }
            return false;
        }
        return actual.is_string() && actual.get<std::string>().find(needle) != std::string::npos;
    }
    double a = 0;
    double b = 0;
    // The ordering operators need numbers on both sides. AsNumber is lenient, so the text "12"
    // counts as 12 and true as 1, but null or an object fails with a problem text.
    if (!AsNumber(actual, &a) || !AsNumber(expected, &b)) {
        if (problem) {
            *problem = "not a number";
        }
        return false;
    }
    if (op == "<") {
        return a < b;
    }
    if (op == "<=") {
        return a <= b;
    }
    if (op == ">") {
        return a > b;
    }
    if (op == ">=") {
        return a >= b;
    }
    if (problem) {
        *problem = "unknown operator " + std::string(op);
    }
    return false;
}

int ScenarioRunner::Expect(const Line& line, const std::string& name) {
    const std::string where = name + ":" + std::to_string(line.number);
    // expect WHAT OP VALUE: WHAT runs up to the first operator word (log texts may hold
    // spaces) and VALUE is the rest of the line.
    static const char* kOps[] = {"==", "!=", "<", "<=", ">", ">=", "contains"};
    std::string what;
    std::string op;
    std::string value;
    {
        const std::string& rest = line.rest;
        std::size_t pos = 0;
        // For `log:no route found == 0` the scan passes "log:no", "route" and "found", stops at
        // "==", and leaves "log:no route found" as what and " 0" as value. Only whole words count
        // as operators, so "a<b" stays part of WHAT.
        while (pos < rest.size()) {
            const std::size_t start = rest.find_first_not_of(" \t", pos);
            if (start == std::string::npos) {
                break;
            }
            // The last word has no white space after it; min turns npos into the end of the line.
            const std::size_t end = std::min(rest.find_first_of(" \t", start), rest.size());
            const std::string word = rest.substr(start, end - start);
            const bool isOp = std::any_of(std::begin(kOps), std::end(kOps),
                                          [&word](const char* o) { return word == o; });
            if (isOp && start > 0 && !Trim(rest.substr(0, start)).empty()) {
                what = Trim(rest.substr(0, start));
                op = word;
                value = rest.substr(end);
                break;
            }
            pos = end;
        }
    }
    const bool knownOp = !op.empty();
    // The first colon splits, so the argument may hold more of them: `log:error: disk` asks the
    // log probe for "error: disk".
    const std::size_t colon = what.find(':');
    if (what.empty() || !knownOp || colon == std::string::npos) {
        err_ << where << ": usage: expect WHAT:ARG OP VALUE\n";
        return kCannotRun;
    }
    const std::string prefix = what.substr(0, colon);
    auto probe = probes_.find(prefix);
    if (probe == probes_.end()) {
        err_ << where << ": unknown expectation \"" << prefix << ":\"\n";
        return kCannotRun;
    }
    const ProbeResult looked = probe->second(*this, std::string_view(what).substr(colon + 1));
    // A probe that could not look ends the scenario, unlike a value that merely compares wrong.
    if (!looked.error.empty()) {
        err_ << where << ": " << looked.error << "\n";
        return kCannotRun;
    }
    std::string problem;
    const bool pass = Compare(looked.value, op, value, &problem);
    const std::string shown = what + " " + op + " " + Trim(value);
    Json record{{"line", line.number}, {"expect", shown}, {"actual", looked.value}, {"pass", pass}};
    // Flushed line by line, so whoever watches a run sees each result as it happens.
    out_ << SafeDump(record) << "\n" << std::flush;
    if (!pass) {
        anyFailed_ = true;
        err_ << where << ": expectation failed: " << shown << " (actual: " << SafeDump(looked.value)
             << (problem.empty() ? "" : ", " + problem) << ")\n";
    }
    // Returned for a failed comparison too: the failure travels in anyFailed_, so later lines
    // still run.
    return kPassed;
}

int ScenarioRunner::RunLine(const Line& line, const std::string& name) {
    // front() relies on ParseScenario leaving out lines without words.
    const std::string& first = line.words.front();
    // Tested ahead of the registry, so a command registered as "expect" or "dump" would not be
    // reached.
    if (first == "expect") {
        return Expect(line, name);
    }
    if (first == "dump") {
        Json record{{"line", line.number}, {"dump", Dump()}};
        out_ << SafeDump(record) << "\n" << std::flush;
        return kPassed;
    }
    // Longest registered prefix of words wins.
    for (std::size_t n = std::min<std::size_t>(line.words.size(), 3); n >= 1; --n) {
        // `tap snake 3` is looked up as "tap snake 3", then "tap snake", then "tap". Words are
        // joined by one space and at most three are tried, so a registered name must fit that
        // form.
        std::string key = line.words[0];
        for (std::size_t i = 1; i < n; ++i) {
            key += " " + line.words[i];
        }
        auto it = commands_.find(key);
        if (it == commands_.end()) {
            continue;
        }
        const std::vector<std::string> args(line.words.begin() + static_cast<std::ptrdiff_t>(n),
                                            line.words.end());
        const std::string error = it->second(*this, args);
        if (!error.empty()) {
            err_ << name << ":" << line.number << ": " << error << "\n";
            return kCannotRun;
        }
        return kPassed;
    }
    err_ << name << ":" << line.number << ": unknown command \"" << first << "\"\n";
    return kCannotRun;
}

int ScenarioRunner::RunText(std::string_view text, const std::string& name) {
    // Reset for each text, so a failure in one scenario does not colour the status of the next.
    anyFailed_ = false;
    for (const Line& line : ParseScenario(text)) {
        if (RunLine(line, name) == kCannotRun) {
            // Outranks expectations that failed earlier: the status is then 2, not 1.
            return kCannotRun;
        }
    }
    return anyFailed_ ? kFailed : kPassed;
}

int ScenarioRunner::RunFile(const std::filesystem::path& file) {
    const FileRead read = ReadWholeFile(file, kScenarioFileCap);
    if (!read.ok) {
        // Lines count from 1, so 0 points at the file as a whole and keeps the FILE:LINE shape.
        err_ << file.string() << ":0: the scenario " << read.error << "\n";
        return kCannotRun;
    }
    return RunText(read.text, file.string());
}

}  // namespace engine
