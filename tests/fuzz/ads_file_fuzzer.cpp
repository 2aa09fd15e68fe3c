// Any bytes as the ad stand-ins' ads.json: refused with a reason that names the file and keeps
// the settings as they were, or read; the accepted document written out again reads the same.

#include <nlohmann/json.hpp>

#include "sdk/ads/ad_settings.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto file = fuzz::Scratch() / "ads.json";
    fuzz::WriteFile(file, fuzz::Bytes(data, size));
    sdk::AdSimSettings first;
    first.initSeconds = 42.0;
    const sdk::AdSimSettings before = first;
    std::string error;
    if (!sdk::LoadAdSimFile(file, first, error)) {
        FUZZ_REQUIRE(error.rfind(file.string() + ": ", 0) == 0, error);
        FUZZ_REQUIRE(first == before, "a refused file changed the settings");
        return 0;
    }
    fuzz::WriteFile(file, nlohmann::json::parse(fuzz::Bytes(data, size)).dump());
    sdk::AdSimSettings second;
    FUZZ_REQUIRE(sdk::LoadAdSimFile(file, second, error), error);
    FUZZ_REQUIRE(second == first, "the settings differ after the round trip");
    return 0;
}
