/*
 * Checks how remote values travel from a simulated server to the typed getters. FetchConfigs
 * starts a fetch, engine frames carry it past its latency, and its completion swaps in the
 * server's values and calls the subscribers. Until then, and for keys that are absent or of the
 * wrong type, a getter returns the default passed to it. The last test covers the settings file
 * that supplies the latency and the values.
 */
#include "sdk/remote_config/remote_config_service.h"

#include <fstream>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/platform/app_services.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

using sdk::RemoteConfigService;

class RemoteConfigServiceTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        sdk::RemoteConfigSettings settings;
        settings.fetchLatencySeconds = 0.5;
        // One switch, one whole number and one fraction, so the getters can be tried on a matching
        // and a mismatched type.
        settings.serverValues = {{"useRewarded", true}, {"timeToShowAD", 30}, {"Version", 1.5}};
        Service().Configure(settings);
        // The handler writes to the fixture, which outlives the engine because TearDown destroys
        // the engine first.
        Service().SubscribeFetchCompleted([this](const sdk::FetchResponse& r) {
            ++completions_;
            lastKeys_ = r.keyCount;
        });
    }
    void TearDown() override {
        // The online switch is static, so a test that turned it off must not pass that on.
        engine::AppServices::ResetToDefaults();
        EngineTest::TearDown();
    }
    RemoteConfigService& Service() { return engine().System<RemoteConfigService>(); }

    int completions_ = 0;
    // -1 tells "no completion yet" from a completion with no keys.
    int lastKeys_ = -1;
};

TEST_F(RemoteConfigServiceTest, AFetchCompletesAfterItsLatencyWithTheServerValues) {
    EXPECT_EQ(Service().GetInt("timeToShowAD", 7), 7);  // nothing fetched yet
    Service().FetchConfigs({}, {});
    RunFor(0.45);
    EXPECT_EQ(completions_, 0);
    EXPECT_EQ(Service().GetInt("timeToShowAD", 7), 7);
    RunFor(0.1);
    EXPECT_EQ(completions_, 1);
    EXPECT_EQ(lastKeys_, 3);
    EXPECT_EQ(Service().GetInt("timeToShowAD", 7), 30);
    EXPECT_TRUE(Service().GetBool("useRewarded", false));
    EXPECT_FLOAT_EQ(Service().GetFloat("Version", 0.0f), 1.5f);
}

TEST_F(RemoteConfigServiceTest, TypedGettersFallBackOnAbsentOrMistypedKeys) {
    Service().FetchConfigs({}, {});
    RunFor(1.0);
    // Absent from the server values, so the default comes back; true is passed because false could
    // also be an empty result.
    EXPECT_TRUE(Service().GetBool("hideAllAds", true));
    EXPECT_FALSE(Service().GetBool("timeToShowAD", false));  // a number is not a switch
    EXPECT_EQ(Service().GetInt("Version", -1), -1);          // nor a fraction a count
    // A whole number is accepted as a float, while the fraction above is refused as an integer.
    EXPECT_FLOAT_EQ(Service().GetFloat("timeToShowAD", 0.0f), 30.0f);
}

TEST_F(RemoteConfigServiceTest, NumbersTheirTypeCannotHoldKeepTheDefaultAndAreLogged) {
    // The largest unsigned 64-bit number, one above and one below the 32-bit integer range, and a
    // number beyond the largest float, which is about 3.4e38.
    const struct {
        const char* key;
        nlohmann::json value;
    } cases[] = {
        {"timeToShowAD", 18446744073709551615ull},
        {"ShowAdsAfter", 2147483648ll},
        {"VersionForUpdate", -2147483649ll},
        {"Version", 1e39},
    };
    Service().ClearServerValues();
    for (const auto& c : cases) {
        Service().SetServerValue(c.key, c.value);
    }
    // The largest 32-bit integer itself must still come through unchanged.
    Service().SetServerValue("edge", 2147483647);
    Service().FetchConfigs({}, {});
    RunFor(1.0);
    // Cleared after the fetch so that the counts below cover the getters' messages alone.
    engine::Log::Clear();
    for (const auto& c : cases) {
        EXPECT_EQ(Service().GetInt(c.key, 7), 7) << c.key;
    }
    EXPECT_FLOAT_EQ(Service().GetFloat("Version", 2.5f), 2.5f);
    EXPECT_EQ(Service().GetInt("edge", 7), 2147483647);
    // Three and not four: GetInt also returns 7 for 1e39, but without this message, as that is a
    // floating-point value. Its own message comes from GetFloat.
    EXPECT_EQ(engine::Log::CountContaining("does not fit a 32-bit integer; keeping the default 7"),
              3);
    EXPECT_EQ(engine::Log::CountContaining("\"Version\" = 1e+39 does not fit a 32-bit float"), 1);
}

TEST_F(RemoteConfigServiceTest, EachCompletionReplacesTheWholeConfiguration) {
    Service().FetchConfigs({}, {});
    RunFor(1.0);
    Service().ClearServerValues();
    Service().SetServerValue("hideAllAds", true);
    Service().FetchConfigs({}, {});
    RunFor(1.0);
    EXPECT_EQ(completions_, 2);
    EXPECT_TRUE(Service().GetBool("hideAllAds", false));
    // A merge would still give 30 from the first fetch; the key is gone, so the default 0 is
    // returned.
    EXPECT_EQ(Service().GetInt("timeToShowAD", 0), 0);
}

TEST_F(RemoteConfigServiceTest, FetchesAreLostWhileTheNetworkIsDown) {
    engine::AppServices::SetOnline(false);
    Service().FetchConfigs({}, {});  // lost at once
    // Back online long before the 0.5 s are over, so the fetch must have been dropped when it was
    // called.
    engine::AppServices::SetOnline(true);
    RunFor(1.0);
    EXPECT_EQ(completions_, 0);

    Service().FetchConfigs({}, {});
    RunFor(0.2);
    engine::AppServices::SetOnline(false);  // down when the answer is due
    RunFor(1.0);
    EXPECT_EQ(completions_, 0);
    // The failed fetch is discarded and does not wait for the network to return.
    EXPECT_EQ(Service().pendingFetches(), 0);
    EXPECT_EQ(Service().GetInt("timeToShowAD", 7), 7);
}

TEST_F(RemoteConfigServiceTest, UnsubscribedHandlersHearNothing) {
    int other = 0;
    const int id =
        Service().SubscribeFetchCompleted([&other](const sdk::FetchResponse&) { ++other; });
    // Adding 10 where the first handler adds 1 shows who ran: 10 means this one alone, 11 would
    // mean both.
    Service().SubscribeFetchCompleted([&other](const sdk::FetchResponse&) { other += 10; });
    Service().UnsubscribeFetchCompleted(id);
    Service().FetchConfigs({}, {});
    RunFor(1.0);
    EXPECT_EQ(other, 10);
    EXPECT_EQ(completions_, 1);
}

TEST(RemoteConfigFile, ReadsLatencyAndValuesAndNamesBrokenFields) {
    testing_support::TempDir dir;
    const auto file = dir.path() / "remote.json";
    sdk::RemoteConfigSettings settings;
    std::string error;
    std::ofstream(file) << R"({"fetchLatencySeconds": 2, "values": {"hideAllAds": true, "x": 4}})";
    ASSERT_TRUE(sdk::LoadRemoteConfigFile(file, settings, error)) << error;
    EXPECT_DOUBLE_EQ(settings.fetchLatencySeconds, 2.0);
    EXPECT_EQ(settings.serverValues.at("x"), 4);

    // 1e400 is too large for a double, so the parser refuses the whole text. A value such as 1e39
    // parses and is turned down later, by the getter.
    const std::pair<const char*, const char*> broken[] = {
        {R"({"values": {"hideAllAds": "yes"}})",
         ": values.hideAllAds: expected true, false or a number"},
        {R"({"fetchLatencySeconds": -1})", ": fetchLatencySeconds: expected a number of seconds"},
        {R"({"latency": 1})", ": latency: unknown field"},
        {R"({"values": )", ": (document): is not valid JSON"},
        {R"({"values": {"timeToShowAD": 1e400}})", ": (document): is not valid JSON"},
    };
    for (const auto& [text, expected] : broken) {
        std::ofstream(file) << text;
        // The settings from the good load go through every broken case, so the 2.0 checked at the
        // end would show a change made by any of them.
        EXPECT_FALSE(sdk::LoadRemoteConfigFile(file, settings, error)) << text;
        EXPECT_NE(error.find(file.string() + expected), std::string::npos) << error;
    }
    EXPECT_DOUBLE_EQ(settings.fetchLatencySeconds, 2.0);  // a refused file changes nothing
}

}  // namespace
