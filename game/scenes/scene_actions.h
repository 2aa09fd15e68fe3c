#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace game {

// Wiring a scene does on its own: actions run on the component's first frame (filling a text
// that no start-up code fills), and a scene change for screens without a manager of their own.
class SceneActions : public engine::Component {
  public:
    std::vector<std::function<void()>> onStart;

    void Start() override;
    void LoadScene(const std::string& sceneName);
};

}  // namespace game
