#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace game {

// The level picker of test builds: one button per normal level and per boss level, in a
// scrolling list. A level button saves that level and closes the picker; a boss button saves
// the boss number and leaves it open, since the boss only plays when the level before it
// comes up.
class DemoLevels : public engine::Component {
  public:
    int totalLevels = 0;
    int totalBossLevels = 0;
    // A button whose first child carries its caption.
    engine::ObjectTemplate buttonTemplate;
    engine::Ref<engine::SceneObject> content;

    void Start() override;
    void SetLevel(int lvlNum);
    void SetBossLevel(int num);

  private:
    // Buttons are named "Level3", "Boss2" and show "3", "Boss 2".
    void AddButton(const std::string& name, const std::string& caption,
                   std::function<void()> onClick);
};

}  // namespace game
