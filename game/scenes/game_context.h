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
    content::Catalogue catalogue;
    // Why the catalogue was refused; empty when it loaded.
    std::vector<std::string> catalogueErrors;
    content::GameSettings settings;
    // The shop's items; empty lists when content/store.json was refused.
    content::StoreContent store;
    BakedSkinningCache skinning;
};

}  // namespace game
