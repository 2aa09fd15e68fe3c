#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "game/content/level_content.h"
#include "game/levelplay/level_progress.h"
#include "game/puzzle/board.h"
#include "game/puzzle/hint_choice.h"
#include "game/puzzle/position.h"
#include "game/puzzle/rules.h"
#include "game/puzzle/snake_set.h"

namespace game {

class Snake;
class SnakeLevel;
class Trap;
class WayGlow;

// The level on the board, as one object: which level it is, its record and the model laid out
// from it once, and its live snakes and traps with their place in the record. Everything that
// asks which level is played, which snakes remain, which may leave or what the hint shows asks
// it, so that the level manager, the hint, the level check and the scenario commands cannot
// come to different answers.
//
// Snakes are numbered in build order (longest first, equal lengths as the record lists them),
// which is the model's numbering too.
class LevelOnBoard {
  public:
    // `level` is the level object level start showed, with its snakes sorted and its content
    // laid out; `choice` says which list it sits in and where.
    LevelOnBoard(LevelChoice choice, const SnakeLevel& level);

    // Which level: a boss level or a normal one, and its index in that list.
    const LevelChoice& choice() const { return choice_; }
    bool boss() const { return choice_.boss; }
    int index() const { return choice_.boss ? choice_.bossIndex : choice_.levelIndex; }
    // "Level 37", "Boss Level 3".
    std::string title() const { return LevelTitle(choice_); }
    int totalSnakes() const { return totalSnakes_; }
    int totalMoves() const { return totalMoves_; }

    // The level file's record; none for a level object wired by hand.
    const content::LevelRecord* record() const { return record_.get(); }
    // The model of the level as it came onto the board; none without a record or when the
    // record cannot be laid out (then `modelError` says why).
    const puzzle::Board* model() const { return model_ ? &*model_ : nullptr; }
    const std::string& modelError() const { return modelError_; }

    // The generator finished the next snake of this level.
    void AddSnake(Snake& snake);
    // Every snake of the level has been built and has got ready (its colliders on).
    bool Ready() const;
    int builtCount() const { return static_cast<int>(snakes_.size()); }
    // The snake built `buildIndex`-th; null once it is gone.
    Snake* snake(int buildIndex) const;
    // Build index of a snake of this level; -1 for any other.
    int IndexOf(const Snake* snake) const;
    // Where the level file lists the snake built `buildIndex`-th; -1 without a model.
    int RecordIndexOf(int buildIndex) const;
    // The built snakes still in the scene, in build order: the numbering of the scenario
    // commands and the state dump, in which a snake that has gone leaves no gap.
    std::vector<Snake*> SnakesInScene() const;
    // The level's traps in record order.
    const std::vector<engine::Ref<Trap>>& traps() const { return traps_; }
    // Where every trap's jaws stand at this moment.
    std::vector<puzzle::Circle> TrapJawsNow() const;

    // The snakes still lying on the board: built, not leaving, not gone.
    puzzle::SnakeSet Remaining() const;
    // What a tap on the snake would do now; nothing while it is busy.
    std::optional<puzzle::Verdict> VerdictOf(const Snake& snake) const;
    // Every snake a tap would send out now, in build order.
    std::vector<Snake*> MayLeave() const;
    // Where the remaining snakes lie now, in the model's terms: those resting away from home as
    // they lie. Every snake at home without a model.
    puzzle::Position PositionNow() const;
    // The same laid out by another model of this level (a check may hold the live game against
    // one).
    puzzle::Position PositionOn(const puzzle::Board& model) const;

    // What the hint marks now, and why (puzzle::ChooseHint on the position now, held to what a
    // tap would do): no snake only when none remains or the board is stuck for good.
    struct Hint {
        Snake* snake = nullptr;
        puzzle::HintReason reason = puzzle::HintReason::Leaves;
    };
    Hint HintTarget() const;

  private:
    LevelChoice choice_;
    int totalSnakes_ = 0;
    int totalMoves_ = 0;
    std::shared_ptr<const content::LevelRecord> record_;
    std::optional<puzzle::Board> model_;
    std::string modelError_;
    std::vector<engine::Ref<Snake>> snakes_;
    std::vector<engine::Ref<Trap>> traps_;
    std::vector<engine::Ref<WayGlow>> wayGlows_;
};

}  // namespace game
