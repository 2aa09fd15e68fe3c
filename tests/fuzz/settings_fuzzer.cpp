// Any bytes as settings.json: refused with a reason, or read; the accepted document written out
// again reads to the same settings.

#include <nlohmann/json.hpp>

#include "game/content/game_settings.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto file = fuzz::Scratch() / "settings.json";
    fuzz::WriteFile(file, fuzz::Bytes(data, size));
    const auto first = game::content::LoadGameSettings(file);
    if (!first.settings) {
        FUZZ_REQUIRE(first.error.rfind(file.string() + ": ", 0) == 0, first.error);
        return 0;
    }
    // It parsed once, so it parses again; the loader's own reading decides what it means.
    fuzz::WriteFile(file, nlohmann::json::parse(fuzz::Bytes(data, size)).dump());
    const auto second = game::content::LoadGameSettings(file);
    FUZZ_REQUIRE(second.settings, second.error);
    FUZZ_REQUIRE(*second.settings == *first.settings, "settings differ after the round trip");
    return 0;
}
