#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace game::content {

// Values that differ by build or account, read from content/settings.json (or --settings).
struct GameSettings {
    std::string applicationId;
    int version = 0;              // this build's version number, compared with the announced one
    std::string storePagePrefix;  // followed by the application identifier: this game's page
    std::string developerPage;    // the maker's page in the store
    double analyticsDependencyCheckSeconds = 0.3;
    std::string analyticsDependencyStatus = "Available";

    bool operator==(const GameSettings&) const = default;
};

struct SettingsLoad {
    std::optional<GameSettings> settings;
    std::string error;  // "FILE: FIELD: reason" when refused
};

SettingsLoad LoadGameSettings(const std::filesystem::path& file);

}  // namespace game::content
