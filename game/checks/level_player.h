#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "game/puzzle/seeded_random.h"
#include "game/puzzle/snake_set.h"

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

// How a play-out taps.
enum class Player {
    // Only ever a snake that may leave now.
    Careful,
    // Taps blocked and lying-under snakes as well: first every decoy (a top snake whose way is
    // blocked at the start) once, then one such snake, drawn by a seeded pick, before every
    // second free tap; when nothing may leave it takes the snake the hint names to back off.
    // It spares a snake whose way a trap crosses, which a slide would carry into the jaws, and
    // on a boss level it taps carelessly only while the budget leaves a move for the tap and one
    // for the back-off it may need.
    Careless,
};

const char* PlayerName(Player player);

// How one level went when played out.
struct PlayOut {
    std::string title;  // as the level shows it: "Level 3", "Boss Level 1"
    bool boss = false;
    Player player = Player::Careful;
    bool cleared = false;
    int taps = 0;          // every tap
    int carelessTaps = 0;  // of them, on a blocked or lying-under snake
    int backOffs = 0;      // of them, on a snake resting away from home, as the hint names it
    int totalMoves = 0;    // boss levels: the budget, and what was left of it
    int movesLeft = 0;
    std::string reason;  // why it was not cleared
    // How often the live game was held against its model: at the start and once the board
    // rested after every tap. Where they disagreed, one line each.
    int comparisons = 0;
    std::vector<std::string> disagreements;
    // Where they differed over a body or a way within a hair of grazing another (see
    // ModelAgreement::Compare): noted, not held against the level.
    std::vector<std::string> ties;
};

// Plays levels of the gameplay scene through the real frame loop and the real input path: from
// a fresh scene, with the one-time hints already seen, waiting while anything still moves
// (snakes sliding, leaving or shaking, traps walking off a snake's way) and giving up once
// nothing changes any more. With a model, the board is held against it once it rests after
// every tap.
class LevelPlayer {
  public:
    static constexpr double kFrame = 1.0 / 60.0;

    explicit LevelPlayer(engine::Engine& engine) : engine_(engine) {}

    // Normal level `number` or boss level `number`, counted from 1 as the titles count, held
    // against the level's own model (or `against`, when given) while it is played.
    PlayOut Play(bool boss, int number, Player player = Player::Careful,
                 const puzzle::Board* against = nullptr);

    long framesRun() const { return frames_; }

  private:
    void Frame();
    bool RunUntil(const std::function<bool()>& done, double seconds);
    // Brings the gameplay scene up once and waits for the banner ad, which stays up from then
    // on, so that every level is played under the same screen whichever a process plays first.
    void WarmUp();
    // Loads the gameplay scene on normal or boss level `number`, the one-time hints seen.
    bool LoadLevel(bool boss, int number);
    // The level on the board, asked afresh each time: none once the level manager is gone.
    static const LevelOnBoard* Level();
    bool AnythingMoving(const LevelOnBoard& level);
    // The snake tapped, or null when none may leave now or none can be reached. With a model, a
    // snake whose way a trap crosses is tapped only right after the trap has passed its way.
    Snake* TapFirstFreeSnake(const LevelOnBoard& level, const puzzle::Board* model, double now);
    // The careless player's tap on a blocked or lying-under snake, when its turn has come;
    // null when it is not its turn or no such snake may be tapped.
    Snake* TapCarelessly(const LevelOnBoard& level, const puzzle::Board& model, const PlayOut& out);
    // The snake the hint names to back off, tapped; null when the hint names none.
    Snake* TapToBackOff(const LevelOnBoard& level);
    // Notes, for every snake whose way a trap crosses, when a trap last left that way.
    void WatchTraps(const LevelOnBoard& level, const puzzle::Board& model, double now);
    std::string WhyStuck(const LevelOnBoard& level, const puzzle::Board* model);

    engine::Engine& engine_;
    // Per snake in build order: a trap stands across its way now; when one last left it.
    std::vector<bool> trapAcross_;
    std::vector<double> trapLeft_;
    // The careless player's state for the level being played.
    struct Carelessness {
        bool on = false;
        puzzle::SnakeSet decoysLeft;  // decoys not tapped yet
        int freeTaps = 0;
        bool tappedThisRound = false;  // since the last free tap
        puzzle::SeededRandom pick{0};
    };
    Carelessness careless_;
    bool warm_ = false;
    long frames_ = 0;
};

}  // namespace game
