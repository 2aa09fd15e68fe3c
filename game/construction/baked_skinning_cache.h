#pragma once

#include <filesystem>
#include <memory>

#include "game/construction/level_data.h"

namespace game {

// The baked skinning data is large and only play needs it, so it is read on first use rather
// than at start-up, keeping the first frame quick. A failed read is logged once.
class BakedSkinningCache {
  public:
    void SetContentDir(std::filesystem::path dir);
    // Null when the file is missing or broken (logged with the file and the reason).
    const std::shared_ptr<LevelData>& get() const;

  private:
    std::filesystem::path dir_;
    mutable std::shared_ptr<LevelData> data_;
    mutable bool tried_ = false;
};

}  // namespace game
