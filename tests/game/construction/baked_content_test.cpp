#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/preferences.h"
#include "game/construction/bake.h"
#include "tests/support/temp_dir.h"

namespace {

std::string FirstDifference(const std::vector<game::SkinningVertexData>& committed,
                            const std::vector<game::SkinningVertexData>& fresh) {
    const auto [a, b] =
        std::mismatch(committed.begin(), committed.end(), fresh.begin(), fresh.end());
    if (a == committed.end() && b == fresh.end()) {
        return "none";
    }
    std::ostringstream out;
    out << "record " << (a - committed.begin());
    if (a != committed.end() && b != fresh.end()) {
        out << ": committed at (" << a->position.x << ", " << a->position.y << ", " << a->position.z
            << "), fresh at (" << b->position.x << ", " << b->position.y << ", " << b->position.z
            << ")";
    }
    return out.str();
}

// The weights play loads are content: they must be exactly what the generator's authoring run
// gives today, or bodies would bind to stale records. Run `knotted bake` after changing a body.
TEST(BakedSkinning, CommittedDataEqualsAFreshBake) {
    engine::Preferences::Close();
    std::string error;
    const auto committed = game::LoadBakedSkinning(testing_support::SourceDir() / "content", error);
    ASSERT_NE(committed, nullptr) << error;
    const game::LevelData fresh = game::BakeSkinningData();
    ASSERT_FALSE(fresh.skin1Data.empty());
    EXPECT_EQ(committed->skin1Data.size(), fresh.skin1Data.size());
    EXPECT_EQ(committed->skin2Data.size(), fresh.skin2Data.size());
    EXPECT_EQ(committed->skin3Data.size(), fresh.skin3Data.size());
    EXPECT_TRUE(*committed == fresh)
        << "content/skinning is stale: run `knotted bake`. First differences: skin 1 "
        << FirstDifference(committed->skin1Data, fresh.skin1Data) << "; skin 2 "
        << FirstDifference(committed->skin2Data, fresh.skin2Data) << "; skin 3 "
        << FirstDifference(committed->skin3Data, fresh.skin3Data);
}

TEST(BakedSkinning, MissingOrBrokenFileIsRefusedWithItsPath) {
    testing_support::TempDir dir;
    std::string error;
    EXPECT_EQ(game::LoadBakedSkinning(dir.path(), error), nullptr);
    EXPECT_NE(error.find(game::BakedSkinningFile(dir.path()).string()), std::string::npos);

    std::filesystem::create_directories(game::BakedSkinningFile(dir.path()).parent_path());
    std::ofstream(game::BakedSkinningFile(dir.path())) << R"({"skin1Data": 3})";
    EXPECT_EQ(game::LoadBakedSkinning(dir.path(), error), nullptr);
    EXPECT_NE(error.find("skin1Data"), std::string::npos) << error;
}

}  // namespace
