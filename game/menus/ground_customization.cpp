#include "game/menus/ground_customization.h"

#include "engine/mesh/renderer.h"
#include "game/records/save_data.h"

namespace game {

void GroundCustomization::Awake() {
    auto* renderer = GetComponent<engine::Renderer>();
    const int chosen = SaveData::selectedBG();
    // A choice beyond the list keeps the board's own material rather than failing the scene.
    if (!renderer || chosen < 1 || static_cast<std::size_t>(chosen) > materials.size()) {
        return;
    }
    renderer->SetSharedMaterial(materials[static_cast<std::size_t>(chosen - 1)]);
}

}  // namespace game
