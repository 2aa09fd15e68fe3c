// Any bytes as the shop's store.json: refused with a reason that names the file, or read; the
// accepted document written out again reads to the same shop.

#include <nlohmann/json.hpp>

#include "game/content/store_content.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto file = fuzz::Scratch() / "store.json";
    fuzz::WriteFile(file, fuzz::Bytes(data, size));
    const auto first = game::content::LoadStore(file);
    if (!first.store) {
        FUZZ_REQUIRE(first.error.rfind(file.string() + ": ", 0) == 0, first.error);
        return 0;
    }
    fuzz::WriteFile(file, nlohmann::json::parse(fuzz::Bytes(data, size)).dump());
    const auto second = game::content::LoadStore(file);
    FUZZ_REQUIRE(second.store, second.error);
    FUZZ_REQUIRE(*second.store == *first.store, "the shop differs after the round trip");
    return 0;
}
