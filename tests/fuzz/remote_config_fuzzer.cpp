// Any bytes as the remote configuration file: refused with a reason, or read, written from the
// settings it gave and read to the same latency and values.

#include "sdk/remote_config/remote_config_service.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto file = fuzz::Scratch() / "remote_config.json";
    fuzz::WriteFile(file, fuzz::Bytes(data, size));
    sdk::RemoteConfigSettings first;
    std::string error;
    if (!sdk::LoadRemoteConfigFile(file, first, error)) {
        FUZZ_REQUIRE(error.rfind(file.string() + ": ", 0) == 0, error);
        return 0;
    }
    const nlohmann::json written = {{"fetchLatencySeconds", first.fetchLatencySeconds},
                                    {"values", first.serverValues}};
    fuzz::WriteFile(file, written.dump());
    sdk::RemoteConfigSettings second;
    FUZZ_REQUIRE(sdk::LoadRemoteConfigFile(file, second, error), error);
    FUZZ_REQUIRE(second.fetchLatencySeconds == first.fetchLatencySeconds, "latency differs");
    FUZZ_REQUIRE(second.serverValues == first.serverValues, "values differ");
    return 0;
}
