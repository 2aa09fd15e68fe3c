#pragma once

#include <cstdint>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace game {

enum class AdType : std::int32_t { TestAds = 0, LiveAds = 1 };

// The mediation banner's state.
enum class AdViewState : std::int32_t { Idle = 0, IsLoading = 1, IsLoaded = 2, IsShowing = 3 };

// The ad-related interface handles, wired when the ad managers' object is assembled.
struct MyAdsManagerUI {
    engine::Ref<engine::SceneObject> noInternetPanel;
    engine::Ref<engine::SceneObject> rewardPanel;
    engine::Ref<engine::SceneObject> timerPanel;
    engine::Ref<engine::Text> timerText;
    engine::Ref<engine::Button> noThanksBtn;
};

}  // namespace game
