#include "engine/automation/scenario_runner.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/backend/frame_driver.h"
#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/text_source.h"
#include "engine/platform/app_services.h"
#include "engine/platform/preferences.h"

namespace engine {
namespace {

using Json = nlohmann::json;

std::string Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = s.find_last_not_of(" \t\r");
    return std::string(s.substr(first, last - first + 1));
}

// A '#' at the start of a line or after white space starts a comment.
std::string StripComment(std::string_view line) {
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) {
            return std::string(line.substr(0, i));
        }
    }
    return std::string(line);
}

std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> words;
    std::istringstream in{std::string(text)};
    for (std::string w; in >> w;) {
        words.push_back(w);
    }
    return words;
}

bool ParseNumber(std::string_view text, double* out) {
    const std::string s = Trim(text);
    if (s.empty()) {
        return false;
    }
    const char* begin = s.data();
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(begin, end, *out);
    return ec == std::errc() && ptr == end;
}

bool ParseInt(std::string_view text, int* out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), *out);
    return ec == std::errc() && ptr == text.data() + text.size();
}

// What an expectation's value text means: a quoted string, true/false/null, a number, or else
// the bare text.
Json ParseExpected(std::string_view text) {
    const std::string s = Trim(text);
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') {
        Json parsed = Json::parse(s, nullptr, false);
        return parsed.is_discarded() ? Json(s.substr(1, s.size() - 2)) : parsed;
    }
    if (s == "true") {
        return true;
    }
    if (s == "false") {
        return false;
    }
    if (s == "null") {
        return nullptr;
    }
    double number = 0;
    if (ParseNumber(s, &number)) {
        return number;
    }
    return s;
}

std::string AsText(const Json& v) {
    if (v.is_string()) {
        return v.get<std::string>();
    }
    return v.dump();
}

bool AsNumber(const Json& v, double* out) {
    if (v.is_number()) {
        *out = v.get<double>();
        return true;
    }
    if (v.is_boolean()) {
        *out = v.get<bool>() ? 1.0 : 0.0;
        return true;
    }
    if (v.is_string()) {
        return ParseNumber(v.get<std::string>(), out);
    }
    return false;
}

bool Equal(const Json& actual, const Json& expected) {
    double a = 0;
    double b = 0;
    if (expected.is_number() && AsNumber(actual, &a) && AsNumber(expected, &b)) {
        return std::abs(a - b) <= 1e-6 * std::max({1.0, std::abs(a), std::abs(b)});
    }
    if (expected.is_boolean() && actual.is_boolean()) {
        return actual == expected;
    }
    if (expected.is_null() || actual.is_null()) {
        return actual.is_null() && expected.is_null();
    }
    return AsText(actual) == AsText(expected);
}

Json Navigate(const Json& root, std::string_view path) {
    const Json* at = &root;
    while (!path.empty()) {
        const std::size_t dot = path.find('.');
        const std::string key(path.substr(0, dot));
        path = dot == std::string_view::npos ? std::string_view{} : path.substr(dot + 1);
        int index = 0;
        if (at->is_array() && ParseInt(key, &index)) {
            if (index < 0 || index >= static_cast<int>(at->size())) {
                return nullptr;
            }
            at = &(*at)[static_cast<std::size_t>(index)];
        } else if (at->is_object() && at->contains(key)) {
            at = &(*at)[key];
        } else {
            return nullptr;
        }
    }
    return *at;
}

// The object a probe names: an active one if any, else any live one.
SceneObject* FindNamed(Engine& engine, std::string_view name) {
    if (SceneObject* active = engine.Find(name)) {
        return active;
    }
    auto all = engine.FindAll(name, true);
    return all.empty() ? nullptr : all.front();
}

}  // namespace

ScenarioRunner::ScenarioRunner(Engine& engine, FrameDriver& driver, std::ostream& out,
                               std::ostream& err)
    : engine_(engine), driver_(driver), out_(out), err_(err) {
    RegisterBuiltins();
}

void ScenarioRunner::RegisterCommand(std::string words, Command command) {
    commands_[std::move(words)] = std::move(command);
}

void ScenarioRunner::RegisterProbe(std::string prefix, Probe probe) {
    probes_[std::move(prefix)] = std::move(probe);
}

void ScenarioRunner::RegisterDumpSection(std::string key, DumpSection section) {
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
        if (!driver_.RunFrame()) {
            break;
        }
    }
}

void ScenarioRunner::RunSeconds(double seconds) {
    RunFrames(static_cast<int>(std::llround(seconds / driver_.frameDelta())));
}

bool ScenarioRunner::RunUntil(const std::function<bool()>& done, double maxSeconds) {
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

void ScenarioRunner::RegisterBuiltins() {
    RegisterCommand("wait", [](ScenarioRunner& r, const std::vector<std::string>& args) {
        double seconds = 0;
        if (args.size() != 1 || !ParseNumber(args[0], &seconds) || seconds < 0) {
            return std::string("usage: wait SECONDS");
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
        const Key key = args.size() == 1 ? KeyFromName(args[0]) : Key::Unknown;
        if (key == Key::Unknown) {
            return std::string(
                "usage: key NAME (A, D, W, S, Left, Right, Up, Down, Space, "
                "Escape, Enter, F1, U)");
        }
        r.engine().System<Input>().PressForOneFrame(key);
        r.RunFrames(1);
        return std::string();
    });
    RegisterCommand("tap", [](ScenarioRunner& r, const std::vector<std::string>& args) {
        double x = 0;
        double y = 0;
        if (args.size() != 2 || !ParseNumber(args[0], &x) || !ParseNumber(args[1], &y) || x < 0 ||
            x > 1 || y < 0 || y > 1) {
            return std::string("usage: tap X Y (fractions of width and height from the top-left)");
        }
        const Screen& s = r.engine().screen();
        r.engine().System<Input>().QueueTap(
            {static_cast<float>(x * s.width), static_cast<float>(y * s.height)});
        r.RunFrames(1);
        return std::string();
    });
    RegisterCommand("network", [](ScenarioRunner&, const std::vector<std::string>& args) {
        if (args.size() != 1 || (args[0] != "on" && args[0] != "off")) {
            return std::string("usage: network on|off");
        }
        AppServices::SetOnline(args[0] == "on");
        return std::string();
    });
    RegisterCommand("screenshot", [](ScenarioRunner& r, const std::vector<std::string>& args) {
        if (args.size() != 1) {
            return std::string("usage: screenshot NAME");
        }
        if (!r.driver().hasWindow()) {
            Log::Info("screenshot " + args[0] + " skipped: no window in headless mode");
            return std::string();
        }
        const auto file = r.screenshotDir_ / (args[0] + ".png");
        if (!r.driver().SaveScreenshot(file)) {
            return "could not save " + file.string();
        }
        return std::string();
    });

    RegisterProbe("pref", [](ScenarioRunner&, std::string_view key) {
        ProbeResult r;
        const std::string k(key);
        r.value = Preferences::HasKey(k) ? Json(Preferences::GetInt(k, 0)) : Json(nullptr);
        return r;
    });
    RegisterProbe("log", [](ScenarioRunner&, std::string_view text) {
        return ProbeResult{Log::CountContaining(text), {}};
    });
    RegisterProbe("state", [](ScenarioRunner& runner, std::string_view path) {
        return ProbeResult{Navigate(runner.Dump(), path), {}};
    });
    RegisterProbe("active", [](ScenarioRunner& runner, std::string_view name) {
        SceneObject* o = FindNamed(runner.engine(), name);
        if (!o) {
            return ProbeResult{nullptr, "no object named \"" + std::string(name) + "\""};
        }
        return ProbeResult{o->activeInHierarchy(), {}};
    });
    RegisterProbe("text", [](ScenarioRunner& runner, std::string_view name) {
        SceneObject* o = FindNamed(runner.engine(), name);
        if (!o) {
            return ProbeResult{nullptr, "no object named \"" + std::string(name) + "\""};
        }
        for (const auto& c : o->components()) {
            if (const auto* text = dynamic_cast<const TextSource*>(c.get())) {
                return ProbeResult{text->displayedText(), {}};
            }
        }
        return ProbeResult{nullptr, "\"" + std::string(name) + "\" shows no text"};
    });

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
    RegisterDumpSection("log", [] { return Json(Log::Last(50)); });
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
        while (pos < rest.size()) {
            const std::size_t start = rest.find_first_not_of(" \t", pos);
            if (start == std::string::npos) {
                break;
            }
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
    if (!looked.error.empty()) {
        err_ << where << ": " << looked.error << "\n";
        return kCannotRun;
    }
    std::string problem;
    const bool pass = Compare(looked.value, op, value, &problem);
    const std::string shown = what + " " + op + " " + Trim(value);
    Json record{{"line", line.number}, {"expect", shown}, {"actual", looked.value}, {"pass", pass}};
    out_ << record.dump() << "\n";
    if (!pass) {
        anyFailed_ = true;
        err_ << where << ": expectation failed: " << shown << " (actual: " << looked.value.dump()
             << (problem.empty() ? "" : ", " + problem) << ")\n";
    }
    return kPassed;
}

int ScenarioRunner::RunLine(const Line& line, const std::string& name) {
    const std::string& first = line.words.front();
    if (first == "expect") {
        return Expect(line, name);
    }
    if (first == "dump") {
        Json record{{"line", line.number}, {"dump", Dump()}};
        out_ << record.dump() << "\n";
        return kPassed;
    }
    // Longest registered prefix of words wins.
    for (std::size_t n = std::min<std::size_t>(line.words.size(), 3); n >= 1; --n) {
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
    anyFailed_ = false;
    std::istringstream in{std::string(text)};
    int number = 0;
    for (std::string raw; std::getline(in, raw);) {
        ++number;
        const std::string content = StripComment(raw);
        Line line;
        line.number = number;
        line.words = Words(content);
        if (line.words.empty()) {
            continue;
        }
        const std::string trimmed = Trim(content);
        line.rest = trimmed.substr(std::min(trimmed.size(), line.words.front().size()));
        if (RunLine(line, name) == kCannotRun) {
            return kCannotRun;
        }
    }
    return anyFailed_ ? kFailed : kPassed;
}

int ScenarioRunner::RunFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        err_ << file.string() << ":0: cannot read the scenario\n";
        return kCannotRun;
    }
    std::stringstream text;
    text << in.rdbuf();
    return RunText(text.str(), file.string());
}

}  // namespace engine
