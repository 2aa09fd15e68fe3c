#pragma once

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "game/puzzle/board.h"

namespace engine {
class Engine;
class SphereCollider;
}  // namespace engine

namespace game {

class Snake;

// Holds one level of the live game against its model, snake by snake: the bodies where the
// colliders are, the tangles the contacts recorded, and the verdict a tap would get. The live
// game finds all three by its colliders and ray casts, the model by geometry; they must agree
// whenever every snake on the board rests.
class ModelAgreement {
  public:
    // `built`: the level's live snakes in build order, as the level came up. The level's traps
    // are found once here: a level lays them out before its snakes and never adds one.
    ModelAgreement(engine::Engine& engine, const puzzle::Board& board,
                   const std::vector<Snake*>& built);

    // Compares the board now and adds one line per disagreement to `out`, each beginning with
    // `when` ("at the start", "after 2 exits") and naming the snakes by build order.
    void Compare(const std::string& when, std::vector<std::string>& out);

    // Build-order index of a live snake of this level; -1 for any other.
    int IndexOf(const Snake* snake) const;
    // The snakes still lying on the board (not gone, not leaving).
    puzzle::SnakeSet Remaining() const;
    const puzzle::Board& board() const { return board_; }
    // Where every trap's jaws stand at this moment.
    const std::vector<puzzle::Circle>& TrapsNow() const;

  private:
    void CompareBodies(const std::string& when, std::vector<std::string>& out) const;

    const puzzle::Board& board_;
    std::vector<engine::Ref<Snake>> built_;
    std::vector<engine::Ref<engine::SphereCollider>> jaws_;
    mutable std::vector<puzzle::Circle> traps_;
    bool bodiesCompared_ = false;
};

}  // namespace game
