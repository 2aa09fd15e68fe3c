#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/platform/app_services.h"
#include "engine/platform/process_launch.h"
#include "tests/support/temp_dir.h"

namespace {

using engine::AppServices;
using engine::NetworkReachability;

// The reset before a test gives known defaults; the one after it keeps overrides and openers from
// leaking into later tests.
class AppServicesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        AppServices::ResetToDefaults();
        engine::Log::Clear();
    }
    void TearDown() override { AppServices::ResetToDefaults(); }
};

TEST_F(AppServicesTest, ReachabilityIsSettableAndOnlineByDefault) {
    EXPECT_EQ(AppServices::internetReachability(),
              NetworkReachability::ReachableViaLocalAreaNetwork);
    AppServices::SetOnline(false);
    EXPECT_EQ(AppServices::internetReachability(), NetworkReachability::NotReachable);
    AppServices::SetInternetReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_EQ(AppServices::internetReachability(),
              NetworkReachability::ReachableViaCarrierDataNetwork);
    // Three values were seen but the text names only one of them, so going offline must have
    // logged exactly once.
    EXPECT_EQ(engine::Log::CountContaining("network: NotReachable"), 1);
}

TEST_F(AppServicesTest, OnlyHttpAndHttpsAddressesReachTheOpener) {
    struct Case {
        const char* url;
        bool opens;
    };
    // Scheme matching ignores case, a host is required, and a blank or line break anywhere refuses
    // the address, even in front of a valid one.
    const Case cases[] = {
        {"https://play.example.com/store/apps/details?id=com.knotted.game", true},
        {"http://example.com", true},
        {"HTTPS://EXAMPLE.COM/x", true},
        {"https://", false},
        {"https:///path-without-host", false},
        {"ftp://example.com/file", false},
        {"file:///etc/passwd", false},
        {"market://details?id=x", false},
        {"javascript:alert(1)", false},
        {"example.com", false},
        {"", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--help", false},
        {" https://example.com", false},
    };
    std::vector<std::string> handed;
    // The lambda holds a reference to a local list, so it must not be called once this test has
    // ended.
    AppServices::SetUrlOpener([&handed](const std::string& url) {
        handed.push_back(url);
        return true;
    });
    // Built in table order, so the comparisons below also check that addresses are handed over in
    // the order they were asked for.
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        EXPECT_EQ(AppServices::OpenURL(c.url), c.opens) << c.url;
        if (c.opens) {
            expected.emplace_back(c.url);
        }
    }
    EXPECT_EQ(handed, expected);
    EXPECT_EQ(AppServices::openedUrls(), expected);
    // The colon keeps the two counts apart: "open url: " does not occur in "open url refused: ".
    // Of 14 cases, 3 open and 11 are refused.
    EXPECT_EQ(engine::Log::CountContaining("open url: "), static_cast<int>(expected.size()));
    EXPECT_EQ(engine::Log::CountContaining("open url refused: "),
              static_cast<int>(std::size(cases) - expected.size()));
}

TEST_F(AppServicesTest, WithoutAnOpenerAddressesAreOnlyLogged) {
    // Having no opener counts as success, while an opener that returns false makes the call fail.
    EXPECT_TRUE(AppServices::OpenURL("https://example.com/dev"));
    EXPECT_EQ(engine::Log::CountContaining("open url: https://example.com/dev"), 1);
    AppServices::SetUrlOpener([](const std::string&) { return false; });
    EXPECT_FALSE(AppServices::OpenURL("https://example.com/dev"));
    EXPECT_EQ(engine::Log::CountContaining("open url failed"), 1);
}

TEST_F(AppServicesTest, MemoryComesFromTheSystemUnlessOverridden) {
    // Widened before multiplying, since the byte count overflows an int: 2097152 pages of 4096
    // bytes are 8589934592 bytes, or 8192 MB.
    const long long bytes = static_cast<long long>(sysconf(_SC_PHYS_PAGES)) * sysconf(_SC_PAGESIZE);
    EXPECT_EQ(AppServices::systemMemorySize(), static_cast<int>(bytes / (1024 * 1024)));
    EXPECT_GT(AppServices::systemMemorySize(), 0);
    AppServices::OverrideSystemMemorySize(4499);
    EXPECT_EQ(AppServices::systemMemorySize(), 4499);
    // An empty optional removes the override, so the system's figure shows again.
    AppServices::OverrideSystemMemorySize(std::nullopt);
    EXPECT_EQ(AppServices::systemMemorySize(), static_cast<int>(bytes / (1024 * 1024)));
}

TEST_F(AppServicesTest, DisplaySettingsKeepWhatTheGameChose) {
    EXPECT_EQ(AppServices::sleepTimeout(), AppServices::kSleepSystemSetting);
    EXPECT_EQ(AppServices::targetFrameRate(), AppServices::kDefaultFrameRate);
    AppServices::SetQualityLevel(1);
    AppServices::SetSleepTimeout(AppServices::kSleepNever);
    AppServices::SetTargetFrameRate(60);
    AppServices::SetIdentifier("com.example.test");
    EXPECT_EQ(AppServices::qualityLevel(), 1);
    // Compared with the bare number, so a change of the constant's value is noticed too.
    EXPECT_EQ(AppServices::sleepTimeout(), -1);
    EXPECT_EQ(AppServices::targetFrameRate(), 60);
    EXPECT_EQ(AppServices::identifier(), "com.example.test");
    AppServices::ResetToDefaults();
    EXPECT_EQ(AppServices::identifier(), AppServices::kDefaultIdentifier);
    EXPECT_EQ(AppServices::qualityLevel(), 0);
}

// The launched program runs on its own, so its file is polled for: 200 tries 10 ms apart, about
// two seconds before giving up.
bool WaitForFile(const std::filesystem::path& file) {
    for (int i = 0; i < 200; ++i) {
        if (std::filesystem::exists(file)) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

TEST(LaunchDetachedTest, PassesArgumentsVerbatimWithoutAShell) {
    testing_support::TempDir dir;
    // Through a shell this would make a file named "b" too.
    const std::filesystem::path odd = dir.path() / "a;touch b $(touch c)";
    // The whole odd string is one argument, so touch has to create a file with exactly that name.
    ASSERT_TRUE(engine::LaunchDetached({"touch", odd.string()}));
    EXPECT_TRUE(WaitForFile(odd));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "b"));
    EXPECT_FALSE(std::filesystem::exists("c"));
}

TEST(LaunchDetachedTest, MissingProgramIsReportedNotFatal) {
    engine::Log::Clear();
    // A program that cannot be started is reported to the caller as false, and so is an empty
    // argument list.
    EXPECT_FALSE(engine::LaunchDetached({"knotted-no-such-program"}));
    EXPECT_FALSE(engine::LaunchDetached({}));
    EXPECT_EQ(engine::Log::CountContaining("could not start knotted-no-such-program"), 1);
}

}  // namespace
