#pragma once

#include <functional>

#include "engine/core/engine.h"
#include "game/content/store_content.h"

namespace game {

// The shop: a hidden panel under `canvas` whose Store holds one item card per authored item,
// in three lists behind tabs. `onClose` runs after CloseShop hides it. Returns the panel.
engine::SceneObject* AddShopPanel(engine::Engine& e, engine::SceneObject* canvas,
                                  const content::StoreContent& content,
                                  std::function<void()> onClose);

}  // namespace game
