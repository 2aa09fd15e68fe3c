/*
 * Checks that the consent status outlives a launch. The fixture replaces the engine between
 * launches but keeps one temporary folder, so what a later launch knows of an earlier one has to
 * come from the file kept there. Each launch is also given the status a first launch would have,
 * and a test that expects the kept status picks a different one, which shows where the answer came
 * from.
 */
#include "sdk/ads/consent_sdk.h"

#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/platform/app_services.h"
#include "sdk/ads/ad_simulator.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

using sdk::ConsentSdk;
using sdk::ConsentStatus;

// One launch after another on the same data folder: each test engine is a launch.
class ConsentSdkTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::AppServices::ResetToDefaults();
    }
    void TearDown() override {
        engine::AppServices::ResetToDefaults();
        EngineTest::TearDown();
    }
    // A new launch whose content says `firstLaunch`, on the test's data folder.
    ConsentSdk& Launch(ConsentStatus firstLaunch = ConsentStatus::Required) {
        // gtest has already run SetUp, so the engine it made is closed first. This also ends the
        // life of every ConsentSdk reference an earlier Launch returned, and SetUp clears the log,
        // so warning counts cover one launch.
        TearDown();
        SetUp();
        sdk::AdSimSettings settings = sdk::DefaultAdSimSettings();
        settings.consent.status = firstLaunch;
        engine().System<sdk::AdSimulator>().Configure(settings);
        ConsentSdk& consent = engine().System<ConsentSdk>();
        consent.SetDataDir(dir_.path());
        return consent;
    }
    void WriteKept(const std::string& text) {
        std::ofstream(dir_.path() / ConsentSdk::kStatusFile, std::ios::trunc) << text;
    }

    testing_support::TempDir dir_;
};

TEST_F(ConsentSdkTest, AnAcceptedFormIsFoundByTheNextLaunch) {
    ConsentSdk& first = Launch();
    EXPECT_EQ(first.status(), ConsentStatus::Required);
    first.ScriptForm(ConsentSdk::FormScript::Accept);
    first.LoadConsentForm([](std::shared_ptr<sdk::ConsentForm> form, const sdk::FormError*) {
        form->Show([](const sdk::FormError*) {});
    });
    // Loading and showing the form need engine frames to complete; the scripted answer stands in
    // for the player's press.
    RunFor(3.0);
    ASSERT_EQ(first.status(), ConsentStatus::Obtained);

    EXPECT_EQ(Launch().status(), ConsentStatus::Obtained);
    // A status set later (the player withdrew consent) is what the launch after finds.
    Launch().SetStatus(ConsentStatus::Required);
    // The content now says Obtained, so Required can only have come from the kept file.
    EXPECT_EQ(Launch(ConsentStatus::Obtained).status(), ConsentStatus::Required);
}

TEST_F(ConsentSdkTest, AFolderWithNoUsableStatusStartsAsAFirstLaunch) {
    struct Case {
        const char* name;
        const char* kept;  // nullptr: no file
        int warnings;
    };
    // A missing file is the ordinary first launch and stays silent; a file that exists but yields
    // no status warns once.
    const Case cases[] = {
        {"nothing kept", nullptr, 0},
        {"not JSON", "Obtained", 1},
        {"no status", "{\"consent\": \"Obtained\"}", 1},
        {"an unknown status", "{\"status\": \"Maybe\"}", 1},
        {"a status of another type", "{\"status\": 3}", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The folder is shared by the cases, so without this a row with no file would find the one
        // left by the row before.
        std::filesystem::remove(dir_.path() / ConsentSdk::kStatusFile);
        if (c.kept) {
            WriteKept(c.kept);
        }
        EXPECT_EQ(Launch(ConsentStatus::NotRequired).status(), ConsentStatus::NotRequired);
        EXPECT_EQ(engine::Log::CountContaining("the status starts as on a first launch"),
                  c.warnings);
    }
}

TEST_F(ConsentSdkTest, OnlyARegularFileIsRead) {
    // A folder under the file's name does exist, so unlike a missing file it must produce the
    // warning.
    std::filesystem::create_directory(dir_.path() / ConsentSdk::kStatusFile);
    EXPECT_EQ(Launch(ConsentStatus::Unknown).status(), ConsentStatus::Unknown);
    EXPECT_EQ(engine::Log::CountContaining("the status starts as on a first launch"), 1);
}

}  // namespace
