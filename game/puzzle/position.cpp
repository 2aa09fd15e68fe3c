/*
 * Keeps a separate lie for each snake placed away from home, with `away_` and `lies_` changed
 * together, and falls back to the board's own lie for the others.
 */
#include "game/puzzle/position.h"

#include <algorithm>
#include <utility>

namespace game::puzzle {

void Position::Place(int snake, BoardSnake lie) {
    const auto it = std::find_if(lies_.begin(), lies_.end(),
                                 [snake](const auto& s) { return s.first == snake; });
    if (lie.away == 0.0) {
        away_ = away_.without(snake);
        if (it != lies_.end()) {
            lies_.erase(it);
        }
        return;
    }
    away_ = away_.with(snake);
    if (it != lies_.end()) {
        it->second = std::move(lie);
    } else {
        lies_.emplace_back(snake, std::move(lie));
    }
}

// The reference may point into `lies_`, so a later Place can invalidate it.
const BoardSnake& Position::Lie(const Board& board, int snake) const {
    if (away_.contains(snake)) {
        for (const auto& [number, lie] : lies_) {
            if (number == snake) {
                return lie;
            }
        }
    }
    return board.snake(snake);
}

}  // namespace game::puzzle
