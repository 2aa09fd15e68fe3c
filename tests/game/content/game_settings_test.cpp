/*
 * Loads settings documents through LoadGameSettings and checks both outcomes. The settings file in
 * the source tree must load with its addresses, identifiers and ad units filled in, while small
 * faulty documents written to a temporary folder must be refused with an error that names the file
 * and the field. The tests look at the settings member first and print the error text when it is
 * absent.
 */
#include "game/content/game_settings.h"

#include <fstream>

#include <gtest/gtest.h>

#include "engine/platform/app_services.h"

#include "tests/support/temp_dir.h"

namespace {

using game::content::LoadGameSettings;

TEST(GameSettings, TheShippedFileHoldsTheStoreAddressesIdentifierAndVersion) {
    const auto load = LoadGameSettings(testing_support::SourceDir() / "content/settings.json");
    // ASSERT ends the test here when nothing was loaded, because the lines below dereference
    // settings.
    ASSERT_TRUE(load.settings) << load.error;
    // A live build, with every ad unit and both consent pages configured.
    const game::content::AdSettings& ads = load.settings->ads;
    EXPECT_EQ(ads.adType, "LiveAds");
    EXPECT_FALSE(ads.maxSdkKey.empty());
    for (const std::string* unit :
         {&ads.appOpenID, &ads.bannerID, &ads.interstitialID, &ads.rewardedID, &ads.directBannerID,
          &ads.directAppOpenID, &ads.directRewardedInterID, &ads.testBannerID, &ads.testAppOpenID,
          &ads.testRewardedInterID}) {
        EXPECT_FALSE(unit->empty());
    }
    EXPECT_TRUE(engine::AppServices::IsOpenableUrl(load.settings->consent.privacyPolicy));
    EXPECT_TRUE(engine::AppServices::IsOpenableUrl(load.settings->consent.termsAndConditions));
    EXPECT_FALSE(load.settings->applicationId.empty());
    EXPECT_FALSE(load.settings->storePagePrefix.empty());
    EXPECT_FALSE(load.settings->developerPage.empty());
    EXPECT_GE(load.settings->version, 1);
}

TEST(GameSettings, BrokenFilesNameTheField) {
    testing_support::TempDir dir;
    const auto file = dir.path() / "settings.json";
    // Four top-level fields without their braces, so a case can open the object, append one faulty
    // field and close it. The same text with a valid analytics block loads at the end of this
    // test, so a refusal comes from what the case appended.
    const std::string base =
        R"("applicationId": "a.b", "version": 3, "storePagePrefix": "p", "developerPage": "d")";
    // Pairs a document with the start of the message expected after the file path. The 1e400 case
    // is reported against the document and not its field, because a number that large is refused
    // as invalid JSON.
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
        {"{" + base + R"(, "ads": {"adType": "DemoAds"}})",
         "ads.adType: expected LiveAds or TestAds"},
        {"{" + base + R"(, "ads": {"bannerPosition": 9}})",
         "ads.bannerPosition: must lie between 0 and 8"},
        {"{" + base + R"(, "ads": {"mediation": {"bannerId": "x"}}})",
         "ads.mediation.bannerId: unknown field"},
        {"{" + base + R"(, "ads": {"direct": {"bannerID": 5}}})", "ads.direct.bannerID: expected"},
        {"{" + base + R"(, "consent": {"privacy": "x"}})", "consent.privacy: unknown field"},
    };
    for (const auto& [text, expected] : cases) {
        // The temporary stream is destroyed at the end of the statement, which flushes and closes
        // the file before it is loaded. Opening it truncates, so no text of the previous case
        // remains.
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
    // The document gives the seconds as the integer 2, which has to be accepted for a
    // floating-point field.
    EXPECT_DOUBLE_EQ(load.settings->analyticsDependencyCheckSeconds, 2.0);
}

}  // namespace
