#pragma once

#include <string>
#include <vector>

#include "game/puzzle/board.h"
#include "game/puzzle/position.h"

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
    // beginning with `when` ("at the start", "after tap 2") and naming the snakes by build
    // order. A disagreement over a snake whose body or way lies within kTie of grazing another
    // body or a trap goes to `ties` instead: such an edge is met by one side's rounding and
    // missed by the other's, and neither is wrong.
    void Compare(const LevelOnBoard& level, const std::string& when, std::vector<std::string>& out,
                 std::vector<std::string>& ties);

    // World units; collider placement agrees to 1e-5 and a level's own distances to 0.01.
    static constexpr float kTie = 1e-4f;

    const puzzle::Board& board() const { return board_; }

  private:
    // Whether snake `i` lies within kTie of an edge of the rules where it lies now.
    bool OnAnEdge(const puzzle::Position& position, int i,
                  const std::vector<puzzle::Circle>& traps) const;
    // `who` begins the line ("at the start, snake 3: ").
    static void CompareBody(const Snake& live, const puzzle::BoardSnake& model,
                            const std::string& who, std::vector<std::string>& out);

    const puzzle::Board& board_;
    bool bodiesCompared_ = false;
};

}  // namespace game
