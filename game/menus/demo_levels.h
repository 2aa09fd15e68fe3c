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
// comes up. The button of the level Play starts now wears its own colour, and the list opens
// scrolled to it.
class DemoLevels : public engine::Component {
  public:
    int totalLevels = 0;
    int totalBossLevels = 0;
    // A button whose first child carries its caption and whose face is its own Image.
    engine::ObjectTemplate buttonTemplate;
    engine::Ref<engine::SceneObject> content;
    engine::Vec4 buttonColor{1.0f};
    engine::Vec4 currentColor{1.0f};
    // Told after every choice, so whatever names the level to play can name the new one.
    std::function<void()> onChosen;

    void Start() override;
    void OnEnable() override;
    void SetLevel(int lvlNum);
    void SetBossLevel(int num);
    // The name of the marked button ("Level3", "Boss2"); empty before the buttons are built.
    const std::string& currentButton() const { return current_; }

  private:
    // Buttons are named "Level3", "Boss2" and show "3", "Boss 2".
    void AddButton(const std::string& name, const std::string& caption,
                   std::function<void()> onClick);
    // Marks the button of the saved progress' level; `scroll` also brings it into view.
    void MarkCurrent(bool scroll);

    std::string current_;
};

}  // namespace game
