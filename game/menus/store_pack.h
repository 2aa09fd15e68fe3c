#pragma once

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace game {

// One item button of the shop.
struct StorePack {
    // Its image shows the selection frame.
    engine::Ref<engine::Button> btn;
    // Shown over items not owned.
    engine::Ref<engine::SceneObject> lockImage;
    // Hidden once the item is owned, when `ownedMark` shows in its place.
    engine::Ref<engine::Text> priceText;
    engine::Ref<engine::SceneObject> ownedMark;
    int price = 0;
};

}  // namespace game
