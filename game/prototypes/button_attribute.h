#pragma once

#include <string>
#include <utility>

namespace game {

// An authoring button on a component's field: its caption, the method it calls and whether the
// call is recorded for undo. Authoring tools read it; it does nothing while the game runs.
struct ButtonAttribute {
    std::string text;
    std::string method;
    bool registerUndo = false;

    ButtonAttribute(std::string text, std::string method, bool registerUndo = false)
        : text(std::move(text)), method(std::move(method)), registerUndo(registerUndo) {}
};

}  // namespace game
