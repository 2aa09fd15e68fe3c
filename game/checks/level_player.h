#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/ref.h"

namespace engine {
class Engine;
}

namespace game {

namespace puzzle {
class Board;
}
class LevelOnBoard;
class Snake;
class SnakeTangleManager;

// How one level went when played out.
struct PlayOut {
    std::string title;  // as the level shows it: "Level 3", "Boss Level 1"
    bool boss = false;
    bool cleared = false;
    int taps = 0;
    int totalMoves = 0;  // boss levels: the budget, and what was left of it
    int movesLeft = 0;
    std::string reason;  // why it was not cleared
    // Where the live game and its model disagreed, one line each (only when a model was given).
    std::vector<std::string> disagreements;
};

// Plays levels of the gameplay scene through the real frame loop and the real input path, the
// way a player who only ever taps a snake that may leave now would: from a fresh scene, with
// the one-time hints already seen, waiting while anything still moves (snakes sliding, leaving
// or shaking, traps walking off a snake's way) and giving up once nothing changes any more.
class LevelPlayer {
  public:
    static constexpr double kFrame = 1.0 / 60.0;

    explicit LevelPlayer(engine::Engine& engine) : engine_(engine) {}

    // Normal level `number` or boss level `number`, counted from 1 as the titles count, held
    // against the level's own model (or `against`, when given) while it is played.
    PlayOut Play(bool boss, int number, const puzzle::Board* against = nullptr);

    long framesRun() const { return frames_; }

  private:
    void Frame();
    bool RunUntil(const std::function<bool()>& done, double seconds);
    // The level on the board, asked afresh each time: none once the level manager is gone.
    static const LevelOnBoard* Level();
    bool AnythingMoving(const LevelOnBoard& level);
    // The snake tapped, or null when none may leave now or none can be reached. With a model, a
    // snake whose way a trap crosses is tapped only right after the trap has passed its way.
    Snake* TapFirstFreeSnake(const LevelOnBoard& level, const puzzle::Board* model, double now);
    // Notes, for every snake whose way a trap crosses, when a trap last left that way.
    void WatchTraps(const LevelOnBoard& level, const puzzle::Board& model, double now);
    std::string WhyStuck(const LevelOnBoard& level, const puzzle::Board* model);

    engine::Engine& engine_;
    // Per snake in build order: a trap stands across its way now; when one last left it.
    std::vector<bool> trapAcross_;
    std::vector<double> trapLeft_;
    long frames_ = 0;
};

}  // namespace game
