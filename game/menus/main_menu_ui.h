#pragma once

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

// The main menu's interface handles, wired when the scene is assembled.
struct MainMenuUI {
    engine::Ref<engine::Text> coinsText;
    // Under PLAY: the level that Play starts.
    engine::Ref<engine::Text> playLevelText;
    // Beside PLAY: the chapter that level belongs to, and how far into it the player is.
    engine::Ref<engine::SceneObject> chapterCard;
    engine::Ref<engine::Text> chapterText;
    engine::Ref<engine::Text> chapterProgressText;
    engine::Ref<engine::Image> chapterBar;
    engine::Ref<engine::SceneObject> updatePanel;
    engine::Ref<engine::SceneObject> testLevelBtn;
    engine::Ref<engine::SceneObject> loadingPanel;
    engine::Ref<engine::Image> fillBar;
    engine::Ref<engine::Text> progressText;
};

}  // namespace game
