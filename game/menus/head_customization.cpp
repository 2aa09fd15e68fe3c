#include "game/menus/head_customization.h"

#include "game/records/save_data.h"

namespace game {

void HeadCustomization::Start() {
    for (const auto& accessory : Accessories) {
        if (engine::SceneObject* o = accessory.get()) {
            o->SetActive(false);
        }
    }
    // A choice beyond the list (a store that lost items since) shows a bare head.
    const int chosen = SaveData::selectedAccessory();
    if (chosen >= 1 && static_cast<std::size_t>(chosen) <= Accessories.size()) {
        if (engine::SceneObject* o = Accessories[static_cast<std::size_t>(chosen - 1)].get()) {
            o->SetActive(true);
        }
    }
}

}  // namespace game
