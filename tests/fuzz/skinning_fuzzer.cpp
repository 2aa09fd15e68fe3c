// Any bytes as the baked skinning data: refused with a reason that names the file, or read; what
// was read, written out by the exporter and read again, is the same data.

#include "game/construction/bake.h"
#include "game/construction/level_data_json.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto content = fuzz::Scratch() / "content";
    const auto file = game::BakedSkinningFile(content);
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    fuzz::WriteFile(file, fuzz::Bytes(data, size));
    std::string error;
    const auto first = game::LoadBakedSkinning(content, error);
    if (!first) {
        FUZZ_REQUIRE(error.rfind(file.string() + ": ", 0) == 0, error);
        return 0;
    }
    fuzz::WriteFile(file, game::LevelDataToJson(*first, -1));
    const auto second = game::LoadBakedSkinning(content, error);
    FUZZ_REQUIRE(second, error);
    FUZZ_REQUIRE(*second == *first, "the skinning data differs after the round trip");
    return 0;
}
