#pragma once

#include <optional>
#include <span>

#include "engine/core/math.h"
#include "game/puzzle/board.h"
#include "game/puzzle/position.h"
#include "game/puzzle/shapes.h"

namespace game::puzzle {

// What a blocked snake's way out runs into first, for showing the player the reason of a
// refused tap. It asks the rules which snakes and walls lie across the way (rules.h) and only
// adds where along the way each is met.
struct WayBlock {
    enum class Kind { Snake, Wall, Trap };
    Kind kind = Kind::Snake;
    // The board's snake number, the board's wall, or the entry of `trapsNow`.
    int index = 0;
    // Where the way first meets it, and how far along the way that is.
    engine::Vec2 at{0.0f};
    float along = 0.0f;
};

// The first thing across the way out of `snake` as it lies in `position`: a remaining snake the
// rules name an obstacle, a wall that walls it in, or a trap standing where `trapsNow` says.
// Nothing when the way is clear of all three.
std::optional<WayBlock> FirstInWay(const Board& board, const Position& position, int snake,
                                   std::span<const Circle> trapsNow = {});

const char* WayBlockKindName(WayBlock::Kind kind);

}  // namespace game::puzzle
