#pragma once

#include <utility>
#include <vector>

#include "game/puzzle/board.h"
#include "game/puzzle/snake_set.h"

namespace game::puzzle {

// Where a board's snakes lie at one moment of play: which of them remain, and how those that
// rest away from home lie now. A tap that does not send a snake out may still move it: a slide
// up to an obstacle leaves it resting ahead of where it was built, where its body can lie
// across another's way, and a back-off takes it home again or part of the way.
class Position {
  public:
    Position() = default;
    // Every remaining snake at home.
    explicit Position(SnakeSet remaining) : remaining_(remaining) {}

    SnakeSet remaining() const { return remaining_; }
    // The remaining snakes resting away from home.
    SnakeSet away() const { return away_ & remaining_; }

    // `snake` rests as `lie` lays it out (Board::LaidOutAway); a lie at home puts it back.
    void Place(int snake, BoardSnake lie);
    void Remove(int snake) { remaining_ = remaining_.without(snake); }

    // The snake's body and way as they lie now.
    const BoardSnake& Lie(const Board& board, int snake) const;

  private:
    SnakeSet remaining_;
    SnakeSet away_;
    std::vector<std::pair<int, BoardSnake>> lies_;  // snake number and lie, for each in away_
};

}  // namespace game::puzzle
