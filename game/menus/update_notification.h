#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace game {

// Asks the player to update, at most once per run, when the remote configuration announces a
// newer version than this build's and allows the notice.
class UpdateNotification : public engine::Component {
  public:
    engine::Ref<engine::SceneObject> updatePanel;
    int appCurrentVersion = 0;
    // This game's store page is the prefix followed by the application identifier.
    std::string storePagePrefix;
    static inline bool isShown = false;

    void Start() override;
    void UpdateNow();
};

}  // namespace game
