#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/construction/baked_skinning_cache.h"
#include "game/content/game_settings.h"
#include "game/content/level_content.h"
#include "game/content/store_content.h"

namespace game {

// What the scenes are built from, loaded once at start-up (and again when a scenario points the
// game at another level folder).
struct GameContext {
    std::filesystem::path contentDir;
    // Where the run keeps what it writes (saved progress, reports); a tool that writes nothing
    // leaves it empty.
    std::filesystem::path dataDir;
    // Never null. Scenes share it rather than copy it; loading another folder replaces it, and
    // a scene built before keeps the one it was built from.
    std::shared_ptr<const content::Catalogue> catalogue = std::make_shared<content::Catalogue>();
    // Why the catalogue was refused; empty when it loaded.
    std::vector<std::string> catalogueErrors;
    content::GameSettings settings;
    // The shop's items; empty lists when content/store.json was refused.
    content::StoreContent store;
    BakedSkinningCache skinning;
};

}  // namespace game
