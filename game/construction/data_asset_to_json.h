#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "game/construction/level_data.h"

namespace game {

// Authoring helper: writes a data asset to "SavedGame.json" in the data directory so its
// records can be inspected outside the game.
class DataAssetToJson : public engine::Component {
  public:
    static constexpr const char* kFileName = "SavedGame.json";

    std::shared_ptr<LevelData> dataAsset;
    std::string data;
    // Where the file goes; empty means the game's data directory.
    std::filesystem::path directory;

    void Start() override;
    void SaveDataToJson();
};

// The directory the preference store lives in, else the default data directory.
std::filesystem::path PersistentDataDir();

}  // namespace game
