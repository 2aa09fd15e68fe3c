#include "game/content/game_settings.h"

#include <fstream>

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

namespace {

using game::content::LoadGameSettings;

TEST(GameSettings, TheShippedFileHoldsTheStoreAddressesIdentifierAndVersion) {
    const auto load = LoadGameSettings(testing_support::SourceDir() / "content/settings.json");
    ASSERT_TRUE(load.settings) << load.error;
    EXPECT_FALSE(load.settings->applicationId.empty());
    EXPECT_FALSE(load.settings->storePagePrefix.empty());
    EXPECT_FALSE(load.settings->developerPage.empty());
    EXPECT_GE(load.settings->version, 1);
}

TEST(GameSettings, BrokenFilesNameTheField) {
    testing_support::TempDir dir;
    const auto file = dir.path() / "settings.json";
    const std::string base =
        R"("applicationId": "a.b", "version": 3, "storePagePrefix": "p", "developerPage": "d")";
    const std::pair<std::string, std::string> cases[] = {
        {R"({"version": 3, "storePagePrefix": "p", "developerPage": "d"})",
         "applicationId: is missing"},
        {"{" + base + R"(, "analytics": {"dependencyStatus": "Sometimes"}})",
         "analytics.dependencyStatus: unknown status"},
        {"{" + base + R"(, "analytics": {"dependencyCheckSeconds": -1}})",
         "analytics.dependencyCheckSeconds: must not be negative"},
        {"{" + base + R"(, "storeUrl": "x"})", "storeUrl: unknown field"},
        {"{" + base + R"(, "analytics": {"dependencyCheckSeconds": 1e400}})",
         "(document): is not valid JSON"},
        {R"({"applicationId": "a", "version": "3", "storePagePrefix": "p", "developerPage": "d"})",
         "version: expected an integer"},
    };
    for (const auto& [text, expected] : cases) {
        std::ofstream(file) << text;
        const auto load = LoadGameSettings(file);
        EXPECT_FALSE(load.settings) << text;
        EXPECT_NE(load.error.find(file.string() + ": " + expected), std::string::npos)
            << load.error;
    }
    std::ofstream(file) << "{" + base + R"(, "analytics": {"dependencyStatus": "UnavailableOther",
        "dependencyCheckSeconds": 2}})";
    const auto load = LoadGameSettings(file);
    ASSERT_TRUE(load.settings) << load.error;
    EXPECT_EQ(load.settings->applicationId, "a.b");
    EXPECT_EQ(load.settings->version, 3);
    EXPECT_EQ(load.settings->analyticsDependencyStatus, "UnavailableOther");
    EXPECT_DOUBLE_EQ(load.settings->analyticsDependencyCheckSeconds, 2.0);
}

}  // namespace
