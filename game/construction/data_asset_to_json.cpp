#include "game/construction/data_asset_to_json.h"

#include "engine/core/log.h"
#include "engine/platform/data_dir.h"
#include "engine/platform/folder_entries.h"
#include "engine/platform/pref_store.h"
#include "engine/platform/preferences.h"
#include "game/construction/level_data_json.h"

namespace game {

std::filesystem::path PersistentDataDir() {
    if (const engine::PrefStore* store = engine::Preferences::store();
        store && !store->folder().empty()) {
        return store->folder();
    }
    return engine::DefaultDataDir();
}

void DataAssetToJson::Start() {
    SaveDataToJson();
}

void DataAssetToJson::SaveDataToJson() {
    const std::filesystem::path path =
        (directory.empty() ? PersistentDataDir() : directory) / kFileName;
    data = dataAsset ? LevelDataToJson(*dataAsset) : LevelDataToJson(LevelData{});
    // In the data folder, where a FIFO or a device must never be opened for writing.
    if (std::string why; !engine::WriteRegularFile(path, data, why)) {
        // The export ends here; `data` already holds the new text.
        engine::Log::Error("Data could not be written to JSON file: " + path.string() + " (" + why +
                           ")");
        return;
    }
    engine::Log::Info("Data saved to JSON file: " + path.string());
}

}  // namespace game
