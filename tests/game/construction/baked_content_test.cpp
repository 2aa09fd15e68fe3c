#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/preferences.h"
#include "game/construction/bake.h"
#include "game/construction/snake_meshes.h"
#include "game/content/level_loader.h"
#include "tests/support/temp_dir.h"

namespace {

// Same bones with the same weights and the same rest position, up to rounding: the path toolkit
// may place a vertex one rounding step differently after a change that moves nothing.
bool SameRecord(const game::SkinningVertexData& a, const game::SkinningVertexData& b) {
    if (a.bonesIndexes != b.bonesIndexes || a.weights.size() != b.weights.size() ||
        glm::distance(a.position, b.position) > 1e-5f) {
        return false;
    }
    for (std::size_t i = 0; i < a.weights.size(); ++i) {
        if (std::abs(a.weights[i] - b.weights[i]) > 1e-6f) {
            return false;
        }
    }
    return true;
}

// Empty when the lists match, else where they first part.
std::string FirstDifference(const std::vector<game::SkinningVertexData>& committed,
                            const std::vector<game::SkinningVertexData>& fresh) {
    if (committed.size() != fresh.size()) {
        return std::to_string(committed.size()) + " records committed, " +
               std::to_string(fresh.size()) + " baked";
    }
    for (std::size_t i = 0; i < committed.size(); ++i) {
        if (!SameRecord(committed[i], fresh[i])) {
            const auto& a = committed[i];
            const auto& b = fresh[i];
            std::ostringstream out;
            out << "record " << i << " at (" << a.position.x << ", " << a.position.y << ", "
                << a.position.z << ") vs (" << b.position.x << ", " << b.position.y << ", "
                << b.position.z << ")";
            return out.str();
        }
    }
    return {};
}

constexpr const char* kStale = ": content/skinning is stale, run `knotted bake`";

// The weights play loads are content: they must be exactly what the generator's authoring run
// gives today, or bodies would bind to stale records. Run `knotted bake` after changing a body.
TEST(BakedSkinning, CommittedDataEqualsAFreshBake) {
    engine::Preferences::Close();
    std::string error;
    const auto committed = game::LoadBakedSkinning(testing_support::SourceDir() / "content", error);
    ASSERT_NE(committed, nullptr) << error;
    const game::LevelData fresh = game::BakeSkinningData();
    ASSERT_FALSE(fresh.skin1Data.empty());
    EXPECT_EQ(committed->isSaving, fresh.isSaving);
    EXPECT_EQ(FirstDifference(committed->skin1Data, fresh.skin1Data), "") << "skin 1" << kStale;
    EXPECT_EQ(FirstDifference(committed->skin2Data, fresh.skin2Data), "") << "skin 2" << kStale;
    EXPECT_EQ(FirstDifference(committed->skin3Data, fresh.skin3Data), "") << "skin 3" << kStale;
}

// Play refuses a snake whose body needs more records than were baked; no catalogue snake may be
// such a snake.
TEST(BakedSkinning, CoversEverySnakeOfTheCatalogue) {
    std::string error;
    const auto baked = game::LoadBakedSkinning(testing_support::SourceDir() / "content", error);
    ASSERT_NE(baked, nullptr) << error;
    const auto load = game::content::LoadCatalogue(testing_support::SourceDir() / "content/levels");
    ASSERT_TRUE(load.ok());
    int longest = 0;
    for (const auto* list : {&load.catalogue.levels, &load.catalogue.bossLevels}) {
        for (const auto& level : *list) {
            for (const auto& snake : level.snakes) {
                longest = std::max(longest, snake.length);
            }
        }
    }
    EXPECT_LE(longest, game::kBakeSnakeLength);
    // One body piece per mesh path segment: four template segments and one per unit of length.
    for (int skin = 1; skin <= 3; ++skin) {
        const auto body = game::MakeBodyMesh(static_cast<game::BodyStyle>(skin));
        EXPECT_EQ(baked->ForSkin(skin).size(),
                  static_cast<std::size_t>(game::kBakeSnakeLength + 4) * body->vertices.size())
            << "skin " << skin;
    }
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
