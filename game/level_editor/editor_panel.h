#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/component.h"

namespace engine {
class ToolPanel;
}

namespace game {

class EditorSession;

// The editor's panel beside the board, drawn through the engine's tool panels: the file and
// Save, Play, undo and redo; the verdict with its reason, grading and place on the curve; the
// tool in hand; the level's move budget; the list of snakes, traps and walls; and every field of
// the selection. It also numbers the snakes on the board, as the verdict names them.
class EditorPanel : public engine::Component {
  public:
    std::shared_ptr<EditorSession> session;
    // Plays the level in the game; set by the scene.
    std::function<void()> play;

    void OnEnable() override;
    void OnDisable() override;
    void Draw(engine::ToolPanel& panel);

  private:
    void DrawFile(engine::ToolPanel& panel);
    void DrawVerdict(engine::ToolPanel& panel);
    void DrawParts(engine::ToolPanel& panel);
    void DrawBoard(engine::ToolPanel& panel);
    void DrawSelection(engine::ToolPanel& panel);
    void DrawLabels(engine::ToolPanel& panel);

    int panelId_ = 0;
    bool wasEditing_ = false;
    // The outline Lay outline lays, and the seed of its next variation: each press lays another.
    int outline_ = 0;
    std::uint64_t outlineSeed_ = 1;
};

inline constexpr const char* kEditorPanelTitle = "Level editor";

}  // namespace game
