#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class Engine;
class SceneObject;

// How scenario lines are read and how their values compare; shared by the runner and its
// built-in commands.
namespace scenario {

// The longest `wait` a scenario may ask for; beyond it a typo is likelier than intent, and the
// frame count must stay far from overflowing.
inline constexpr double kMaxWaitSeconds = 3600.0;

// One command line of a scenario: its words, and the text after the first word as written
// (expectations read it whole, since log texts hold spaces).
struct ScenarioLine {
    int number = 0;  // counted from 1
    std::vector<std::string> words;
    std::string rest;

    bool operator==(const ScenarioLine&) const = default;
};

// The command lines of a scenario, without comments and blank lines.
std::vector<ScenarioLine> ParseScenario(std::string_view text);

std::string Trim(std::string_view s);
// A '#' at the start of a line or after white space starts a comment.
std::string StripComment(std::string_view line);
std::vector<std::string> Words(std::string_view text);
// A finite number written in full; "nan", "inf" and trailing text are refused.
bool ParseNumber(std::string_view text, double* out);
bool ParseInt(std::string_view text, int* out);
// What an expectation's value text means: a quoted string, true/false/null, a number, or else
// the bare text.
nlohmann::json ParseExpected(std::string_view text);
std::string AsText(const nlohmann::json& v);
// Serialises a value for output; bytes that are not UTF-8 (a raw file name, a quoted argument)
// come out as U+FFFD instead of stopping the run.
std::string SafeDump(const nlohmann::json& v);
bool AsNumber(const nlohmann::json& v, double* out);
bool Equal(const nlohmann::json& actual, const nlohmann::json& expected);
// Follows a dotted path into a dump; a number indexes an array. Null when the path is missing.
nlohmann::json Navigate(const nlohmann::json& root, std::string_view path);
// The object a probe names: an active one if any, else any live one.
SceneObject* FindNamed(Engine& engine, std::string_view name);

}  // namespace scenario
}  // namespace engine
