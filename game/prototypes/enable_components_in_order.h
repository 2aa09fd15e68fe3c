#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"

namespace game {

// One stage: the object to switch on (may be empty) and the seconds of real time to wait after
// it before the next stage.
struct Components {
    engine::Ref<engine::SceneObject> componentObject;
    float time = 0.0f;
};

// Switches objects on one after another with real-time pauses between them, so a staged reveal
// runs on while the game is paused, then removes its own object.
class EnableComponentsInOrder : public engine::Component {
  public:
    std::vector<Components> componentsToEnable;

    void Start() override;
    engine::Sequence EnableInOrder();

    // How many stages have been reached so far.
    int stagesReached() const { return reached_; }

  private:
    int reached_ = 0;
};

}  // namespace game
