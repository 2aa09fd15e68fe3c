#pragma once

#include <string>

#include "engine/core/component.h"
#include "game/prototypes/button_attribute.h"

namespace game {

// A demonstration of authoring buttons: one says hello in the log, the other draws a letter.
class Example : public engine::Component {
  public:
    bool button_1 = false;
    bool button_2 = false;
    std::string text;

    // The authoring buttons carried by the two fields above.
    inline static const ButtonAttribute button_1Button{"Button: Hello World", "debug"};
    inline static const ButtonAttribute button_2Button{"Button: Undo register", "change", true};

    void debug();
    // Sets `text` to one capital letter, each as likely as the others.
    void change();
};

}  // namespace game
