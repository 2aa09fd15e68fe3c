/*
 * Turns scenario text into numbered command lines and gives the values in them one meaning for
 * comparison. Each line loses its comment before it is cut into words, while the text after the
 * first word is kept as written. ParseExpected types the expected text, Navigate picks the actual
 * value out of a dump, and Equal compares the two, loosely across types. The functions keep no
 * state between calls.
 */
#include "engine/automation/scenario_values.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/core/charconv_compat.h"
#include "engine/core/engine.h"

namespace engine::scenario {

using Json = nlohmann::json;

std::vector<ScenarioLine> ParseScenario(std::string_view text) {
    std::vector<ScenarioLine> lines;
    std::istringstream in{std::string(text)};
    int number = 0;
    for (std::string raw; std::getline(in, raw);) {
        // Counted before blank and comment lines are skipped, so the number is the line's place in
        // the source text.
        ++number;
        const std::string content = StripComment(raw);
        ScenarioLine line;
        line.number = number;
        line.words = Words(content);
        if (line.words.empty()) {
            continue;
        }
        const std::string trimmed = Trim(content);
        // The trimmed text starts with the first word, so dropping that word's length keeps the
        // inner spacing and the space before it: "log a  b" gives " a  b", and a lone "wait" gives
        // an empty rest.
        line.rest = trimmed.substr(std::min(trimmed.size(), line.words.front().size()));
        lines.push_back(std::move(line));
    }
    return lines;
}

// The white space that separates words (what a stream's >> skips in the C locale).
constexpr std::string_view kSpace = " \t\r\n\v\f";

std::string Trim(std::string_view s) {
    const auto first = s.find_first_not_of(kSpace);
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = s.find_last_not_of(kSpace);
    return std::string(s.substr(first, last - first + 1));
}

std::string StripComment(std::string_view line) {
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '#' && (i == 0 || kSpace.find(line[i - 1]) != std::string_view::npos)) {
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
    double value = 0;
    auto [ptr, ec] = std::from_chars(begin, end, value);
    // from_chars reads "nan" and "inf" too; no command has a use for either.
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) {
        // `out` is left untouched on failure.
        return false;
    }
    *out = value;
    return true;
}

bool ParseInt(std::string_view text, int* out) {
    // Nothing is trimmed here, so " 3" is refused. On "3x" the 3 is already in `out` when the
    // result is false, so check the result before using it.
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), *out);
    return ec == std::errc() && ptr == text.data() + text.size();
}

Json ParseExpected(std::string_view text) {
    const std::string s = Trim(text);
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') {
        Json parsed = Json::parse(s, nullptr, false);
        // Parsing without exceptions marks bad JSON as discarded. "C:\dir" in quotes has an
        // invalid escape, so it is taken literally with only its outer quotes removed.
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
    return SafeDump(v);
}

std::string SafeDump(const Json& v) {
    return v.dump(-1, ' ', false, Json::error_handler_t::replace);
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
        // The tolerance is absolute up to magnitude 1 and relative above it: near 1000 the limit
        // is about 0.001, so 1000 and 1000.0005 are equal.
        return std::abs(a - b) <= 1e-6 * std::max({1.0, std::abs(a), std::abs(b)});
    }
    if (expected.is_boolean() && actual.is_boolean()) {
        return actual == expected;
    }
    if (expected.is_null() || actual.is_null()) {
        // Settled before the text comparison, where null and the string "null" would look the
        // same.
        return actual.is_null() && expected.is_null();
    }
    return AsText(actual) == AsText(expected);
}

Json Navigate(const Json& root, std::string_view path) {
    const Json* at = &root;
    while (!path.empty()) {
        const std::size_t dot = path.find('.');
        // Without a dot, `dot` is npos and substr takes the whole remaining path.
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
    // The walk moves only a pointer; the value found is copied here. An empty path gives the whole
    // root.
    return *at;
}

SceneObject* FindNamed(Engine& engine, std::string_view name) {
    if (SceneObject* active = engine.Find(name)) {
        return active;
    }
    auto all = engine.FindAll(name, true);
    return all.empty() ? nullptr : all.front();
}

}  // namespace engine::scenario
