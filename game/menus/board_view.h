#pragma once

#include <limits>

#include "engine/core/math.h"
#include "engine/core/screen.h"

namespace game::puzzle {
class Board;
}

namespace game {

// A box on the board, in board coordinates (x, z), that must stay in view.
struct BoardArea {
    engine::Vec2 min{std::numeric_limits<float>::infinity()};
    engine::Vec2 max{-std::numeric_limits<float>::infinity()};

    void Add(engine::Vec2 centre, float radius);
    bool empty() const { return !(min.x <= max.x && min.y <= max.y); }
};

// What of a level the player must see: every snake's body as it lies at the start, every trap's
// whole route with the trap's own width, and the first stretch of every way out.
BoardArea AreaToShow(const puzzle::Board& board);

// The main camera's framing of the board: half the visible height (its orthographic size) and
// the board point straight under it.
struct BoardView {
    float orthographicSize = 0.0f;
    engine::Vec2 centre{0.0f};

    bool operator==(const BoardView&) const = default;
};

// The rows of the screen, in pixels from the top, that no interface covers.
struct FreeRows {
    float top = 0.0f;
    float bottom = 0.0f;

    bool operator==(const FreeRows&) const = default;
};

// Frames `area`, with `margin` world units around it, in the free rows of the screen and
// across its width, never closer than `minSize`: the board zooms out only as far as it must,
// and sits in the middle of the free rows. A board centred across the screen stays so. An empty
// area, or rows with no room, keep the framing at `minSize` over the board's centre.
BoardView FitBoardView(const BoardArea& area, const engine::Screen& screen, FreeRows rows,
                       float minSize, float margin);

}  // namespace game
