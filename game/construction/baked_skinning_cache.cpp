#include "game/construction/baked_skinning_cache.h"

#include <string>

#include "engine/core/log.h"
#include "game/construction/bake.h"

namespace game {

void BakedSkinningCache::SetContentDir(std::filesystem::path dir) {
    dir_ = std::move(dir);
    data_.reset();
    tried_ = false;
}

const std::shared_ptr<LevelData>& BakedSkinningCache::get() const {
    if (!tried_) {
        tried_ = true;
        std::string error;
        data_ = LoadBakedSkinning(dir_, error);
        if (!data_) {
            engine::Log::Error("skinning: " + error);
        }
    }
    return data_;
}

}  // namespace game
