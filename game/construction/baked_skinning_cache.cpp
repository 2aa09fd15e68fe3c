/*
 * Holds one result per content folder, read either by the background task Prefetch starts or by
 * the first get() itself. After that first get() nothing is read again, not even after a failure,
 * until SetContentDir clears tried_.
 */
#include "game/construction/baked_skinning_cache.h"

#include <string>

#include "engine/core/background.h"
#include "engine/core/log.h"
#include "game/construction/bake.h"

namespace game {

void BakedSkinningCache::SetContentDir(std::filesystem::path dir) {
    // A read of the old folder may still be running; it is waited for and its result dropped.
    if (pending_.valid()) {
        pending_.wait();
    }
    pending_ = {};
    dir_ = std::move(dir);
    data_.reset();
    tried_ = false;
}

void BakedSkinningCache::Prefetch() const {
    if (tried_ || pending_.valid()) {
        return;
    }
    pending_ = engine::RunInBackground([dir = dir_] {
        Read read;
        read.data = LoadBakedSkinning(dir, read.error);
        return read;
    });
}

const std::shared_ptr<LevelData>& BakedSkinningCache::get() const {
    if (!tried_) {
        tried_ = true;
        Read read;
        if (pending_.valid()) {
            read = pending_.get();
        } else {
            read.data = LoadBakedSkinning(dir_, read.error);
        }
        data_ = std::move(read.data);
        if (!data_) {
            engine::Log::Error("skinning: " + read.error);
        }
    }
    return data_;
}

}  // namespace game
