/*
 * Keeps one process-wide record of device facts and game choices, which the static methods read
 * and write through S(). Most setters only store a value for the matching getter to return.
 * Opening an address does more: it is checked, logged, recorded and then handed to the installed
 * opener, if there is one. Nothing here locks, so calls must stay on one thread.
 */
#include "engine/platform/app_services.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>

#include "engine/core/log.h"

namespace engine {
namespace {

// These initializers are the only source of defaults: both first use and ResetToDefaults build a
// State from them.
struct State {
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    AppServices::UrlOpener opener;
    std::vector<std::string> opened;
    std::string identifier = AppServices::kDefaultIdentifier;
    std::optional<int> memoryOverride;
    int qualityLevel = 0;
    int targetFrameRate = AppServices::kDefaultFrameRate;
    int sleepTimeout = AppServices::kSleepSystemSetting;
};

// Built on the first call, so it is ready even if another file's static initializer asks for it.
State& S() {
    static State state;
    return state;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char p, char t) {
               return std::tolower(static_cast<unsigned char>(t)) == p;
           });
}

// Returns 0 when the system can't tell.
int PhysicalMemoryMb() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0) {
        return 0;
    }
    // Widened before multiplying, as the byte count may not fit a 32-bit long: 2097152 pages of
    // 4096 bytes give 8192.
    return static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
}

}  // namespace

std::string_view ReachabilityName(NetworkReachability reachability) {
    switch (reachability) {
        case NetworkReachability::NotReachable:
            return "NotReachable";
        case NetworkReachability::ReachableViaCarrierDataNetwork:
            return "ReachableViaCarrierDataNetwork";
        case NetworkReachability::ReachableViaLocalAreaNetwork:
            return "ReachableViaLocalAreaNetwork";
    }
    // Reached only by a value cast from outside the enum.
    return "NotReachable";
}

NetworkReachability AppServices::internetReachability() {
    return S().reachability;
}

void AppServices::SetInternetReachability(NetworkReachability reachability) {
    // Logs changes only, so setting the same state again is silent.
    if (S().reachability != reachability) {
        Log::Info("network: " + std::string(ReachabilityName(reachability)));
    }
    S().reachability = reachability;
}

void AppServices::SetOnline(bool online) {
    SetInternetReachability(online ? NetworkReachability::ReachableViaLocalAreaNetwork
                                   : NetworkReachability::NotReachable);
}

bool AppServices::IsOpenableUrl(std::string_view url) {
    std::string_view rest;
    if (StartsWithNoCase(url, "https://")) {
        rest = url.substr(8);
    } else if (StartsWithNoCase(url, "http://")) {
        rest = url.substr(7);
    } else {
        return false;
    }
    // A host must follow, and nothing that could be read as a second argument or a new line.
    if (rest.empty() || rest.front() == '/') {
        return false;
    }
    // Refuses spaces and control characters anywhere in the address. The unsigned cast keeps UTF-8
    // bytes from 0x80 up from comparing as negative and being refused.
    return std::none_of(url.begin(), url.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    });
}

bool AppServices::OpenURL(std::string_view url) {
    const std::string address(url);
    if (!IsOpenableUrl(url)) {
        Log::Warning("open url refused: " + address);
        return false;
    }
    Log::Info("open url: " + address);
    // Recorded before the opener runs, so an address whose opener fails is still listed.
    S().opened.push_back(address);
    // With no opener, recording the address counts as success.
    if (!S().opener) {
        return true;
    }
    if (!S().opener(address)) {
        Log::Warning("open url failed: " + address);
        return false;
    }
    return true;
}

void AppServices::SetUrlOpener(UrlOpener opener) {
    S().opener = std::move(opener);
}

const std::vector<std::string>& AppServices::openedUrls() {
    return S().opened;
}

const std::string& AppServices::identifier() {
    return S().identifier;
}

void AppServices::SetIdentifier(std::string identifier) {
    S().identifier = std::move(identifier);
}

int AppServices::systemMemorySize() {
    // Tests for presence, not value, so an override of 0 is honoured; nullopt brings back the
    // system's figure.
    return S().memoryOverride ? *S().memoryOverride : PhysicalMemoryMb();
}

void AppServices::OverrideSystemMemorySize(std::optional<int> megabytes) {
    S().memoryOverride = megabytes;
}

int AppServices::qualityLevel() {
    return S().qualityLevel;
}

void AppServices::SetQualityLevel(int level) {
    S().qualityLevel = level;
}

int AppServices::targetFrameRate() {
    return S().targetFrameRate;
}

void AppServices::SetTargetFrameRate(int framesPerSecond) {
    S().targetFrameRate = framesPerSecond;
}

int AppServices::sleepTimeout() {
    return S().sleepTimeout;
}

void AppServices::SetSleepTimeout(int timeout) {
    S().sleepTimeout = timeout;
}

void AppServices::ResetToDefaults() {
    // Also empties the list behind openedUrls(), so references to its elements don't survive this.
    S() = State{};
}

}  // namespace engine
