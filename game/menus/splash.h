#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

// The splash scene: sets the device's display settings, fills its bar for `waittime` seconds
// and then loads the main menu.
class Splash : public engine::Component {
  public:
    float waittime = 5.0f;
    engine::Ref<engine::Image> fillBar;
    engine::Ref<engine::Text> progressText;

    void Start() override;

  private:
    engine::Sequence LoadScene(std::string sceneName);
};

}  // namespace game
