/*
 * Maps skin numbers to record arrays: reading falls back to skin 1, writing does not, so a
 * weighting run for skin 4 cannot replace skin 1's records.
 */
#include "game/construction/level_data.h"

namespace game {

const std::vector<SkinningVertexData>& LevelData::ForSkin(int skin) const {
    switch (skin) {
        case 2:
            return skin2Data;
        case 3:
            return skin3Data;
        default:
            return skin1Data;
    }
}

std::vector<SkinningVertexData>* LevelData::WritableForSkin(int skin) {
    switch (skin) {
        case 1:
            return &skin1Data;
        case 2:
            return &skin2Data;
        case 3:
            return &skin3Data;
        default:
            return nullptr;
    }
}

}  // namespace game
