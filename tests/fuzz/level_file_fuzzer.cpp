// Any bytes as a level file: refused with a reason, or read, written and read to the same record.

#include "game/content/level_loader.h"
#include "game/content/level_writer.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto file = fuzz::Scratch() / "level.json";
    fuzz::WriteFile(file, fuzz::Bytes(data, size));
    const auto first = game::content::LoadLevelFile(file);
    if (!first.level) {
        FUZZ_REQUIRE(first.error.rfind(file.string() + ": ", 0) == 0, first.error);
        return 0;
    }
    fuzz::WriteFile(file, game::content::LevelToJson(*first.level).dump());
    const auto second = game::content::LoadLevelFile(file);
    FUZZ_REQUIRE(second.level, second.error);
    FUZZ_REQUIRE(*second.level == *first.level, "the written level reads back differently");
    return 0;
}
