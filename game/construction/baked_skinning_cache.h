#pragma once

#include <filesystem>
#include <future>
#include <memory>
#include <string>

#include "game/construction/level_data.h"

namespace game {

// The baked skinning data is large and only play needs it, so it is read on first use rather
// than at start-up, keeping the first frame quick; Prefetch reads it on another thread ahead
// of play (the splash asks), and first use then only waits for what is left of that. A failed
// read is logged once.
class BakedSkinningCache {
  public:
    void SetContentDir(std::filesystem::path dir);
    void Prefetch() const;
    // Null when the file is missing or broken (logged with the file and the reason).
    const std::shared_ptr<LevelData>& get() const;

  private:
    struct Read {
        std::shared_ptr<LevelData> data;
        std::string error;
    };

    std::filesystem::path dir_;
    mutable std::future<Read> pending_;
    mutable std::shared_ptr<LevelData> data_;
    mutable bool tried_ = false;
};

}  // namespace game
