#pragma once

#include <memory>
#include <optional>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "game/editor/level_edit.h"

namespace game {

class EditorSession;

// The designer's hand on the board: a press takes hold of what lies under it (selecting it) and
// a drag moves it; a press on empty board adds a point to the selected snake's path or trap's
// route, or, with nothing selected, lays a new snake, trap or wall there, by the tool in hand.
// Delete removes the selection, Control+Z undoes, Control+Y redoes,
// Escape lets go of the selection.
class EditorPointerTool : public engine::Component {
  public:
    std::shared_ptr<EditorSession> session;

    void Update() override;

    // How far from a point or body a click still takes it, in board units.
    static constexpr float kReach = 0.45f;

  private:
    void Press(engine::Vec2 at);
    void Keys();

    std::optional<editor::Part> held_;
    engine::Vec2 grabOffset_{0.0f};
};

// Where a screen point falls on the board (y = 0) through the main camera; nothing without one.
std::optional<engine::Vec2> BoardPointAt(engine::Vec2 screenPoint);

}  // namespace game
