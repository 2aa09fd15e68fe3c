/*
 * Checks the loader of the simulated ads' settings from three sides: the committed content loads
 * with consistent timings, a document with one bad value is refused, and so is a path that holds
 * no small regular file. Each refusal is matched on the file's path followed by the field and the
 * reason, with (document) in place of the field when the whole text is at fault. The first two
 * tests call the loader in process, while the last runs it in a forked child after giving that
 * child's account the folder.
 */
#include "sdk/ads/ad_settings.h"

#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>

#include "tests/support/environment_faults.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(AdSettings, TheShippedFileLoads) {
    sdk::AdSimSettings s;
    std::string error;
    ASSERT_TRUE(sdk::LoadAdSimFile(testing_support::SourceDir() / "content/ads.json", s, error))
        << error;
    const sdk::AdKindSettings& rewarded = s.of(sdk::AdKind::Rewarded);
    // Strictly less leaves a span in which the ad can be closed before the reward is due; the
    // reward may coincide with the end, so that bound is inclusive.
    EXPECT_LT(rewarded.closableAfterSeconds, rewarded.rewardAtSeconds);
    EXPECT_LE(rewarded.rewardAtSeconds, rewarded.durationSeconds);
    EXPECT_EQ(s.consent.status, sdk::ConsentStatus::Required);
}

TEST(AdSettings, BrokenFilesNameTheFieldAndKeepNothing) {
    testing_support::TempDir dir;
    const auto file = dir.path() / "ads.json";
    // The rows with 40 and 9 give no durationSeconds, so the limit they break comes from the
    // settings' own values. 1e400 and -1e999 follow JSON's grammar but exceed the range of a
    // double (about 1.8e308), and must be refused before the range check on fill.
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
        {R"({"initSeconds": 1e400})", "(document): is not valid JSON"},
        {R"({"kinds": {"banner": {"fill": -1e999}}})", "(document): is not valid JSON"},
    };
    for (const auto& [text, expected] : cases) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the load, and opening it truncates the previous case.
        std::ofstream(file) << text;
        sdk::AdSimSettings s;
        // Set before the call, so the last check can tell an untouched struct from one overwritten
        // on the way to the error.
        s.initSeconds = 42.0;
        std::string error;
        EXPECT_FALSE(sdk::LoadAdSimFile(file, s, error)) << text;
        EXPECT_NE(error.find(file.string() + ": " + expected), std::string::npos) << error;
        EXPECT_EQ(s.initSeconds, 42.0) << "a refused file changed the settings";
    }
}

// The ads file goes through the same bounded reader as the content: only a regular file under
// the size cap is read, and nothing blocks.
TEST(AdSettings, SpecialAndOversizedFilesAreRefusedWithoutBeingRead) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        const char* expected;
    };
    const Case cases[] = {
        {"a link to /dev/zero",
         [](const std::filesystem::path& f) { std::filesystem::create_symlink("/dev/zero", f); },
         "is not a regular file"},
        {"a FIFO", [](const std::filesystem::path& f) { ::mkfifo(f.c_str(), 0600); },
         "is not a regular file"},
        {"a folder", [](const std::filesystem::path& f) { std::filesystem::create_directory(f); },
         "is a folder, not a file"},
        {"over the cap",
         [](const std::filesystem::path& f) {
             std::ofstream(f) << "{}";
             // 5u << 20 is 5,242,880 bytes, one MB over the cap. The file still begins with a
             // valid document, so its size alone must cause the refusal.
             std::filesystem::resize_file(f, 5u << 20);
         },
         "is larger than the limit of 4 MB"},
        {"missing", [](const std::filesystem::path&) {}, "cannot be opened"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TempDir dir;
        const auto file = dir.path() / "ads.json";
        c.make(file);
        // Has to follow make, because only entries that already exist change owner.
        testing_support::HandOver(dir.path());
        // In a child of its own, so a read that blocks fails the case instead of the run.
        const int child = testing_support::RunAsPlayer(
            [&] {
                sdk::AdSimSettings s;
                std::string error;
                const bool loaded = sdk::LoadAdSimFile(file, s, error);
                if (loaded || error.find(file.string() + ": (document): " + c.expected) ==
                                  std::string::npos) {
                    // The child works on a copy of the test's memory, so a gtest failure recorded
                    // here would be lost: the text goes to stderr and the verdict into the exit
                    // code.
                    std::fprintf(stderr, "%s\n", error.c_str());
                    return 1;
                }
                return 0;
            },
            20);
        EXPECT_EQ(child, 0) << "-1: it blocked or ran out of memory";
    }
}

}  // namespace
