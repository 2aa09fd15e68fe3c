// Every catalogue the game ships or the tests play loads within the level limits, so a limit
// that is too tight shows here rather than as a scenario that cannot start.

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "game/content/level_loader.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

TEST(EveryCatalogue, LoadsWithinTheLevelLimits) {
    const fs::path root = testing_support::SourceDir();
    std::vector<fs::path> folders = {root / "content" / "levels"};
    for (const auto& entry : fs::directory_iterator(root / "tests" / "scenarios" / "data")) {
        // Those named broken_* are broken on purpose; their scenarios check how they are refused.
        if (entry.path().filename().string().rfind("broken", 0) != 0 &&
            fs::exists(entry.path() / game::content::kCatalogueFile)) {
            folders.push_back(entry.path());
        }
    }
    ASSERT_GE(folders.size(), 2u);
    for (const fs::path& folder : folders) {
        const auto load = game::content::LoadCatalogue(folder);
        EXPECT_TRUE(load.ok()) << folder << ": " << (load.ok() ? "" : load.errors.front());
        EXPECT_TRUE(load.catalogue.playable()) << folder;
    }
}

}  // namespace
