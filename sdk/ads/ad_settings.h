#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace sdk {

// The ad formats the stand-ins serve, whichever network serves them.
enum class AdKind { Interstitial, Rewarded, RewardedInterstitial, AppOpen, Banner };
inline constexpr std::size_t kAdKindCount = 5;

std::string_view AdKindName(AdKind kind);
std::optional<AdKind> AdKindFromName(std::string_view name);
constexpr bool IsFullScreen(AdKind kind) {
    return kind != AdKind::Banner;
}
constexpr bool IsRewarding(AdKind kind) {
    return kind == AdKind::Rewarded || kind == AdKind::RewardedInterstitial;
}

enum class ConsentStatus { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };
std::string_view ConsentStatusName(ConsentStatus status);
std::optional<ConsentStatus> ConsentStatusFromName(std::string_view name);

// How one ad format behaves in the stand-ins. Times are seconds of the engine's real-time clock.
struct AdKindSettings {
    double fill = 1.0;  // chance that a load is answered with an ad
    double loadSecondsMin = 0.5;
    double loadSecondsMax = 1.5;
    double displayFailure = 0.0;        // chance that a loaded ad fails to open
    double durationSeconds = 5.0;       // how long the ad runs before it may be left
    double closableAfterSeconds = 5.0;  // when the close button appears
    double rewardAtSeconds = 0.0;       // rewarding formats: when the reward is reported
    double revenueMin = 0.01;           // US dollars per impression, drawn uniformly
    double revenueMax = 0.01;

    bool operator==(const AdKindSettings&) const = default;
};

// What the consent stand-in answers.
struct ConsentSettings {
    ConsentStatus status = ConsentStatus::Required;
    bool formAvailable = true;
    double updateSeconds = 0.4;
    double formLoadSeconds = 0.3;
    // How long a scripted player takes to answer a form on screen; otherwise the form waits for
    // the player's own answer.
    double formAnswerSeconds = 1.5;

    bool operator==(const ConsentSettings&) const = default;
};

struct AdSimSettings {
    double initSeconds = 0.6;  // from an SDK's initialise call to its initialised answer
    std::array<AdKindSettings, kAdKindCount> kinds{};
    ConsentSettings consent;

    AdKindSettings& of(AdKind kind) { return kinds[static_cast<std::size_t>(kind)]; }
    const AdKindSettings& of(AdKind kind) const { return kinds[static_cast<std::size_t>(kind)]; }

    bool operator==(const AdSimSettings&) const = default;
};

// The defaults every format starts from before content/ads.json is read.
AdSimSettings DefaultAdSimSettings();

// Reads content/ads.json: {"initSeconds": s, "kinds": {KIND: {...}}, "consent": {...}}. Fields
// left out keep their defaults. On a broken file returns false with "FILE: FIELD: reason".
bool LoadAdSimFile(const std::filesystem::path& file, AdSimSettings& out, std::string& error);

}  // namespace sdk
