#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace game {

// Escape on the desktop, the back button on a phone: closes the open panel on top, or, with
// none open, does the scene's own back action (play pauses).
class BackKey : public engine::Component {
  public:
    struct Panel {
        engine::Ref<engine::SceneObject> panel;
        std::function<void()> close;
    };

    // Panels in drawing order: the last open one is on top and closes first.
    std::vector<Panel> panels;
    std::function<void()> otherwise;

    void Update() override;
    // What one press does.
    void Back();
};

}  // namespace game
