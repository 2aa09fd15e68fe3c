#pragma once

#include <string>
#include <vector>

#include "game/puzzle/board.h"

namespace game {

class LevelOnBoard;
class Snake;

// Holds one level of the live game against its model, snake by snake: the bodies where the
// colliders are, the tangles the contacts recorded, and the verdict a tap would get. The live
// game finds all three by its colliders and ray casts, the model by geometry; they must agree
// whenever every snake on the board rests.
class ModelAgreement {
  public:
    // `board` is the level's own model, or one a test holds the level against instead.
    explicit ModelAgreement(const puzzle::Board& board) : board_(board) {}

    // Compares the level on the board now and adds one line per disagreement to `out`, each
    // beginning with `when` ("at the start", "after 2 exits") and naming the snakes by build
    // order.
    void Compare(const LevelOnBoard& level, const std::string& when, std::vector<std::string>& out);

    const puzzle::Board& board() const { return board_; }

  private:
    // `who` begins the line ("at the start, snake 3: ").
    static void CompareBody(const Snake& live, const puzzle::BoardSnake& model,
                            const std::string& who, std::vector<std::string>& out);

    const puzzle::Board& board_;
    bool bodiesCompared_ = false;
};

}  // namespace game
