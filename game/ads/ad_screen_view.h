#pragma once

#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/ui/text.h"
#include "sdk/ads/ad_settings.h"

namespace game {

// Draws what the ad stand-ins put on screen: the full-screen test advertisement with its
// countdown, reward notice and close button, and the banner strip at its row. It only shows
// what the stand-ins report; the close button hands the player's close back to them.
class AdScreenView : public engine::Component {
  public:
    engine::Ref<engine::SceneObject> adScreen;
    engine::Ref<engine::Text> adKindText;
    engine::Ref<engine::Text> adCountdownText;
    engine::Ref<engine::SceneObject> rewardNotice;
    engine::Ref<engine::SceneObject> closeButton;
    engine::Ref<engine::SceneObject> bannerTop;
    engine::Ref<engine::SceneObject> bannerCentre;
    engine::Ref<engine::SceneObject> bannerBottom;

    void LateUpdate() override;
    void CloseAd();

  private:
    int shownSeconds_ = -1;
    bool shownReward_ = false;
    std::optional<sdk::AdKind> shownKind_;
    std::string shownNetwork_;
};

}  // namespace game
