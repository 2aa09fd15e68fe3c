/*
 * Feeds LoadAdSimFile the shipped ads.json and then a table of broken texts, checking that a good
 * file gives usable timings and that a bad one is refused with its path and field named.
 */
#include "sdk/ads/ad_settings.h"

#include <fstream>

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

namespace {

TEST(AdSettings, TheShippedFileLoads) {
    sdk::AdSimSettings s;
    std::string error;
    ASSERT_TRUE(sdk::LoadAdSimFile(testing_support::SourceDir() / "content/ads.json", s, error))
        << error;
    const sdk::AdKindSettings& rewarded = s.of(sdk::AdKind::Rewarded);
    // The strict order leaves a span in which a player can close the ad without the reward; the
    // reward itself may fall on the very last moment.
    EXPECT_LT(rewarded.closableAfterSeconds, rewarded.rewardAtSeconds);
    EXPECT_LE(rewarded.rewardAtSeconds, rewarded.durationSeconds);
    EXPECT_EQ(s.consent.status, sdk::ConsentStatus::Required);
}

TEST(AdSettings, BrokenFilesNameTheFieldAndKeepNothing) {
    testing_support::TempDir dir;
    const auto file = dir.path() / "ads.json";
    // The cases with 40 and 9 seconds set no duration, so they are checked against one the text
    // does not give.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"kinds": {"popup": {}}})", "kinds.popup: unknown field"},
        {R"({"kinds": {"banner": {"fill": 1.5}}})", "kinds.banner.fill: must lie between 0 and 1"},
        {R"({"kinds": {"rewarded": {"loadSeconds": [2, 1]}}})",
         "kinds.rewarded.loadSeconds: the minimum is above the maximum"},
        {R"({"kinds": {"rewarded": {"rewardAtSeconds": 40}}})",
         "kinds.rewarded.rewardAtSeconds: must not be after durationSeconds"},
        {R"({"kinds": {"interstitial": {"closableAfterSeconds": 9}}})",
         "kinds.interstitial.closableAfterSeconds: must not be after durationSeconds"},
        {R"({"consent": {"status": "Maybe"}})", "consent.status: expected Unknown"},
        {R"({"initSeconds": "soon"})", "initSeconds: expected a number"},
        {R"([1, 2])", "(document): expected an object"},
        {R"({"kinds": )", "(document): is not valid JSON"},
    };
    for (const auto& [text, expected] : cases) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the load, and opening it again empties the file for the next case.
        std::ofstream(file) << text;
        sdk::AdSimSettings s;
        // A marker value that no case writes, so any partial load would show.
        s.initSeconds = 42.0;
        std::string error;
        EXPECT_FALSE(sdk::LoadAdSimFile(file, s, error)) << text;
        EXPECT_NE(error.find(file.string() + ": " + expected), std::string::npos) << error;
        EXPECT_EQ(s.initSeconds, 42.0) << "a refused file changed the settings";
    }
}

}  // namespace
