/*
 * A plain bundle of engine references to the gameplay screen, with no behaviour of its own. Text
 * and Image handles reach the component itself, so wording or fill can be set directly, while
 * SceneObject handles reach a whole object that can be shown or hidden. A handle that was never
 * wired stays empty, so test it before use.
 */
#pragma once

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

// The gameplay scene's interface handles, wired when the scene is assembled.
struct SnakeUI {
    engine::Ref<engine::SceneObject> pauseBtn;
    engine::Ref<engine::SceneObject> restartBtn;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Text> movesText;
    engine::Ref<engine::SceneObject> failPanel;
    engine::Ref<engine::Text> failInfo;
    engine::Ref<engine::SceneObject> pausePanel;
    engine::Ref<engine::SceneObject> coinsRewardedBtn;
    engine::Ref<engine::SceneObject> skipLevelBtn;
    engine::Ref<engine::SceneObject> bossLevelAlert;
    engine::Ref<engine::SceneObject> trapAlert;
    engine::Ref<engine::SceneObject> levelCompletePanel;
    engine::Ref<engine::SceneObject> rewardMultiplierBtn;
    engine::Ref<engine::SceneObject> adNotAvailable;
    engine::Ref<engine::SceneObject> levelCompleteNextBtn;
    engine::Ref<engine::Text> coinsRewardText;
    engine::Ref<engine::SceneObject> loadingPanel;
    engine::Ref<engine::Image> fillBar;
    engine::Ref<engine::Text> progressText;
};

}  // namespace game
