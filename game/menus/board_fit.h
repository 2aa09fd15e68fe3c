#pragma once

#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/ui/ui_rect.h"
#include "game/levelplay/level_progress.h"
#include "game/menus/board_view.h"

namespace game {

class LevelOnBoard;

// Frames the level in play on the camera it sits on, clear of the interface: every snake, every
// trap's route and the first stretch of every way out lie in the screen's rows that neither the
// top bar (with the Hint button and the coin pill) nor the banner covers. It zooms out from the
// camera fit's 19.2 units across only as far as a board needs, on any screen shape, and frames
// again whenever the screen, the level, the interface rows or the banner change.
class BoardFit : public engine::Component {
  public:
    // Interface elements lying over the board; those showing keep it clear of them.
    std::vector<engine::Ref<engine::SceneObject>> interfaceOver;
    // World units kept between the board and the interface.
    static constexpr float kMargin = 0.35f;

    void LateUpdate() override;

    // Where the interface covers the screen now: every showing element of `interfaceOver` and
    // the banner strip, in pixels.
    std::vector<engine::UiRect> Covered() const;
    // The rows between the lowest covered rectangle of the screen's upper half and the highest of
    // its lower half.
    FreeRows Rows() const;
    // The framing last given to the camera; nothing before the first level came onto the board.
    const std::optional<BoardView>& applied() const { return applied_; }

  private:
    struct Inputs {
        int width = 0;
        int height = 0;
        FreeRows rows;
        const LevelOnBoard* level = nullptr;
        LevelChoice choice;
        BoardView camera;

        bool operator==(const Inputs&) const = default;
    };
    float MinSize() const;
    // Calls `visit` with each rectangle Covered() lists, in the same order.
    template <typename Visit>
    void EachCovered(Visit&& visit) const;

    std::optional<Inputs> last_;
    std::optional<BoardView> applied_;
    BoardArea area_;
};

}  // namespace game
