#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace game::content {

// Ad-unit identifiers and account keys. The key is an account secret: it is read from here and
// handed to the SDK, never logged.
struct AdSettings {
    std::string adType = "LiveAds";  // or "TestAds"
    std::string maxSdkKey;
    int bannerPosition = 7;  // the mediation SDK's position, BottomCenter
    std::string appOpenID;
    std::string bannerID;
    std::string interstitialID;
    std::string rewardedID;
    // The direct network's units, and the ones it publishes for test builds.
    std::string directAppID;
    std::string directBannerID;
    std::string directAppOpenID;
    std::string directRewardedInterID;
    std::string testBannerID;
    std::string testAppOpenID;
    std::string testRewardedInterID;
    std::string rewardedInterKeyword;
    // How ad revenue is labelled for analytics and attribution.
    std::string revenuePlatform;
    std::string mediationRevenueSource;
    std::string directRevenueSource;

    bool operator==(const AdSettings&) const = default;
};

// The consent screen's two pages and the device its debug settings place in the EEA.
struct ConsentLinks {
    std::string privacyPolicy;
    std::string termsAndConditions;
    std::string testDeviceId;

    bool operator==(const ConsentLinks&) const = default;
};

// Values that differ by build or account, read from content/settings.json (or --settings).
struct GameSettings {
    std::string applicationId;
    int version = 0;              // this build's version number, compared with the announced one
    std::string storePagePrefix;  // followed by the application identifier: this game's page
    std::string developerPage;    // the maker's page in the store
    double analyticsDependencyCheckSeconds = 0.3;
    std::string analyticsDependencyStatus = "Available";
    AdSettings ads;
    ConsentLinks consent;

    bool operator==(const GameSettings&) const = default;
};

struct SettingsLoad {
    std::optional<GameSettings> settings;
    std::string error;  // "FILE: FIELD: reason" when refused
};

SettingsLoad LoadGameSettings(const std::filesystem::path& file);

}  // namespace game::content
