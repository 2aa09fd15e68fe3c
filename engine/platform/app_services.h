#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class NetworkReachability {
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork,
};

std::string_view ReachabilityName(NetworkReachability reachability);

// What the game asks of the device it runs on: network reachability, opening an address, the
// application identifier, memory size, and the display settings it chooses (quality level,
// frame rate, screen sleep). Process-wide; main thread only. Where the desktop has no such
// setting the value is simply stored, so tests and the backend can read what the game chose.
class AppServices {
  public:
    static constexpr int kSleepNever = -1;
    static constexpr int kSleepSystemSetting = -2;
    static constexpr int kDefaultFrameRate = -1;  // the platform's own pace
    static constexpr const char* kDefaultIdentifier = "com.knotted.game";

    // Hands an address to the outside world; true when it was taken.
    using UrlOpener = std::function<bool(const std::string& url)>;

    static NetworkReachability internetReachability();
    static void SetInternetReachability(NetworkReachability reachability);
    // On is the local network, off is not reachable (`--offline`, `network on|off`).
    static void SetOnline(bool online);

    // Only http and https addresses are opened. Every call is logged; an accepted address goes to
    // the installed opener (the window mode installs the desktop's), none in headless runs.
    // False for a refused address or an opener that failed.
    static bool OpenURL(std::string_view url);
    static void SetUrlOpener(UrlOpener opener);
    // Every address accepted so far, in order.
    static const std::vector<std::string>& openedUrls();
    static bool IsOpenableUrl(std::string_view url);

    static const std::string& identifier();
    static void SetIdentifier(std::string identifier);

    // Physical memory in megabytes, from the system unless overridden (tests of the quality
    // rule use the override).
    static int systemMemorySize();
    static void OverrideSystemMemorySize(std::optional<int> megabytes);

    static int qualityLevel();
    static void SetQualityLevel(int level);
    static int targetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
    // kSleepNever keeps the screen on; kSleepSystemSetting leaves it to the system.
    static int sleepTimeout();
    static void SetSleepTimeout(int timeout);

    // Back to the state of a fresh process (online, no opener, default values).
    static void ResetToDefaults();
};

}  // namespace engine
