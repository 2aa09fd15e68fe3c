// Any bytes as a scenario: split into command lines, written back one command a line and split
// again to the same words; every word that reads as a number is finite and prints back to
// itself; expectation values always serialise.

#include <charconv>
#include <cmath>

#include "engine/automation/scenario_values.h"
#include "engine/core/utf8.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

using namespace engine::scenario;

std::string Written(const std::vector<ScenarioLine>& lines) {
    std::string text;
    for (const ScenarioLine& line : lines) {
        for (std::size_t i = 0; i < line.words.size(); ++i) {
            text += (i ? " " : "") + line.words[i];
        }
        text += '\n';
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<ScenarioLine> first = ParseScenario(fuzz::Bytes(data, size));
    const std::vector<ScenarioLine> second = ParseScenario(Written(first));
    FUZZ_REQUIRE(second.size() == first.size(), "a different number of command lines");
    for (std::size_t i = 0; i < first.size(); ++i) {
        FUZZ_REQUIRE(second[i].words == first[i].words, "line " + std::to_string(first[i].number));
        for (const std::string& word : first[i].words) {
            double value = 0;
            if (!ParseNumber(word, &value)) {
                continue;
            }
            FUZZ_REQUIRE(std::isfinite(value), word);
            char text[64];
            const auto end = std::to_chars(text, text + sizeof text, value).ptr;
            double again = 0;
            FUZZ_REQUIRE(ParseNumber(std::string_view(text, end - text), &again) && again == value,
                         word);
        }
        const std::string dumped = SafeDump(ParseExpected(first[i].rest));
        FUZZ_REQUIRE(engine::IsValidUtf8(dumped), first[i].rest);
    }
    return 0;
}
