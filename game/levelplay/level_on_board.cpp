/*
 * Ties the live snakes of a level to the puzzle model laid out from its record, by sharing one
 * numbering: the position in snakes_ is the model's index. Snakes are appended as they are built
 * and their entries are never removed, so an index stays valid after its snake is gone and the ref
 * just reads null. Queries read the live snakes afresh on each call, turn them into a position for
 * the model, and check the model's answer against the tap rules.
 */
#include "game/levelplay/level_on_board.h"

#include <algorithm>

#include "game/levelplay/snake_level.h"
#include "game/snakes/live_circles.h"
#include "game/snakes/snake.h"
#include "game/snakes/snake_rules.h"
#include "game/snakes/trap.h"
#include "game/snakes/way_glow.h"

namespace game {

LevelOnBoard::LevelOnBoard(LevelChoice choice, const SnakeLevel& level)
    : choice_(choice),
      totalSnakes_(static_cast<int>(level.snakes.size())),
      totalMoves_(level.totalMoves),
      record_(level.record),
      traps_(level.traps),
      wayGlows_(level.wayGlows) {
    // Without a record model_ stays empty, and the queries below fall back to the live snakes
    // alone.
    if (record_) {
        model_ = puzzle::Board::Build(*record_, &modelError_);
    }
}

void LevelOnBoard::AddSnake(Snake& snake) {
    snakes_.push_back(snake.refAs<Snake>());
    // The snake was just pushed, so its build index is the count less one; looking it up before
    // the push would give the previous snake's record. The test for record >= 0 below keeps a glow
    // whose own index is -1 from matching when there is no model.
    const int record = RecordIndexOf(builtCount() - 1);
    for (const engine::Ref<WayGlow>& ref : wayGlows_) {
        if (WayGlow* glow = ref.get(); glow && glow->recordIndex == record && record >= 0) {
            glow->snake = snake.refAs<Snake>();
        }
    }
}

bool LevelOnBoard::Ready() const {
    return builtCount() == totalSnakes_ &&
           std::all_of(snakes_.begin(), snakes_.end(), [](const engine::Ref<Snake>& ref) {
               // A snake already gone counts as ready, or the level could never become ready after
               // losing one.
               const Snake* s = ref.get();
               return !s || s->isInit;
           });
}

Snake* LevelOnBoard::snake(int buildIndex) const {
    if (buildIndex < 0 || buildIndex >= builtCount()) {
        return nullptr;
    }
    return snakes_[static_cast<std::size_t>(buildIndex)].get();
}

int LevelOnBoard::IndexOf(const Snake* snake) const {
    if (!snake) {
        return -1;
    }
    const auto it =
        std::find_if(snakes_.begin(), snakes_.end(),
                     [snake](const engine::Ref<Snake>& ref) { return ref.get() == snake; });
    return it == snakes_.end() ? -1 : static_cast<int>(it - snakes_.begin());
}

// Build order differs from record order: with record lengths 3, 5, 4 the longest is built first,
// so build index 0 gives record index 1.
int LevelOnBoard::RecordIndexOf(int buildIndex) const {
    if (!model_ || buildIndex < 0 || buildIndex >= model_->size()) {
        return -1;
    }
    return model_->snake(buildIndex).recordIndex;
}

std::vector<Snake*> LevelOnBoard::SnakesInScene() const {
    std::vector<Snake*> out;
    for (const engine::Ref<Snake>& ref : snakes_) {
        Snake* s = ref.get();
        // Snakes on their way out are still listed here, unlike in Remaining. Since gone ones are
        // skipped, a place in this list is not a build index: with snake 1 of three gone, entry 1
        // is snake 2.
        if (s && !s->isDestroying() && !s->object().isDestroying()) {
            out.push_back(s);
        }
    }
    return out;
}

std::vector<puzzle::Circle> LevelOnBoard::TrapJawsNow() const {
    std::vector<puzzle::Circle> jaws;
    for (const engine::Ref<Trap>& ref : traps_) {
        if (const Trap* trap = ref.get()) {
            if (const std::optional<puzzle::Circle> circle = JawsCircle(*trap)) {
                jaws.push_back(*circle);
            }
        }
    }
    return jaws;
}

puzzle::SnakeSet LevelOnBoard::Remaining() const {
    puzzle::SnakeSet remaining;
    const int count = std::min(builtCount(), puzzle::SnakeSet::kCapacity);
    // Keeps build indices, gaps included, because the model reads the set by them.
    for (int i = 0; i < count; ++i) {
        const Snake* s = snakes_[static_cast<std::size_t>(i)].get();
        if (s && !s->isExit && !s->object().isDestroying()) {
            remaining = remaining.with(i);
        }
    }
    return remaining;
}

std::optional<puzzle::Verdict> LevelOnBoard::VerdictOf(const Snake& snake) const {
    return JudgeTap(snake);
}

std::vector<Snake*> LevelOnBoard::MayLeave() const {
    std::vector<Snake*> free;
    for (Snake* s : SnakesInScene()) {
        // A busy snake has an empty verdict, which never equals MayLeave.
        if (!s->isExit && VerdictOf(*s) == puzzle::Verdict::MayLeave) {
            free.push_back(s);
        }
    }
    return free;
}

puzzle::Position LevelOnBoard::PositionNow() const {
    return model_ ? PositionOn(*model_) : puzzle::Position(Remaining());
}

puzzle::Position LevelOnBoard::PositionOn(const puzzle::Board& model) const {
    puzzle::Position position(Remaining());
    // With differing counts the indices would not name the same snakes, so every snake is left at
    // home.
    if (model.size() != builtCount()) {
        return position;
    }
    for (int i : position.remaining()) {
        // The ref cannot be null here, as Remaining admitted only live snakes.
        if (const double away = snake(i)->awayFromHome(); away > 0.0) {
            position.Place(i, model.LaidOutAway(i, away));
        }
    }
    return position;
}

// Tries three sources in turn: the model's choice, then the first snake a tap would send out, then
// one resting away from home that is not busy. An index outside the built snakes gives null and
// falls through to the second.
LevelOnBoard::Hint LevelOnBoard::HintTarget() const {
    using puzzle::HintReason;
    if (model_ && model_->size() == builtCount()) {
        const std::vector<puzzle::Circle> traps = TrapJawsNow();
        const puzzle::HintChoice choice = puzzle::ChooseHint(*model_, PositionNow(), traps);
        Snake* chosen = snake(choice.snake);
        // The model's word is held to what a tap would do; they agree unless a trap walked in
        // between, and then a snake a tap sends out still helps more.
        if (chosen && (choice.reason != HintReason::Leaves ||
                       VerdictOf(*chosen) == puzzle::Verdict::MayLeave)) {
            return {chosen, choice.reason};
        }
    }
    if (const std::vector<Snake*> free = MayLeave(); !free.empty()) {
        return {free.front(), HintReason::Leaves};
    }
    for (Snake* s : SnakesInScene()) {
        // Only the presence of a verdict matters here, not which one it is.
        if (!s->isExit && s->awayFromHome() > 0.0 && VerdictOf(*s)) {
            return {s, HintReason::BacksOff};
        }
    }
    return {};
}

}  // namespace game
