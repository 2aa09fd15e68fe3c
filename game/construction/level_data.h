#pragma once

#include <vector>

#include "game/construction/skinning_vertex_data.h"

namespace game {

// The baked skinning records of the three body geometries. Skins from 4 on reuse skin 1's body.
struct LevelData {
    bool isSaving = false;
    std::vector<SkinningVertexData> skin1Data;
    std::vector<SkinningVertexData> skin2Data;
    std::vector<SkinningVertexData> skin3Data;

    // The records read in play for a selected skin.
    const std::vector<SkinningVertexData>& ForSkin(int skin) const;
    // The records a weighting run with this skin replaces; null for skins without their own body.
    std::vector<SkinningVertexData>* WritableForSkin(int skin);

    bool operator==(const LevelData&) const = default;
};

// Authored per-snake record sets; kept with the level manager, read by nothing in play.
struct SnakeVertexData {
    std::vector<SkinningVertexData> skin1Data;
    std::vector<SkinningVertexData> skin2Data;
    std::vector<SkinningVertexData> skin3Data;
};

struct CustomClass {
    std::vector<SnakeVertexData> snakes;
};

}  // namespace game
