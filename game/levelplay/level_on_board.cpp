#include "game/levelplay/level_on_board.h"

#include <algorithm>

#include "game/levelplay/snake_level.h"
#include "game/puzzle/solver.h"
#include "game/snakes/live_circles.h"
#include "game/snakes/snake.h"
#include "game/snakes/snake_rules.h"
#include "game/snakes/trap.h"

namespace game {

LevelOnBoard::LevelOnBoard(LevelChoice choice, const SnakeLevel& level)
    : choice_(choice),
      totalSnakes_(static_cast<int>(level.snakes.size())),
      totalMoves_(level.totalMoves),
      record_(level.record),
      traps_(level.traps) {
    if (record_) {
        model_ = puzzle::Board::Build(*record_, &modelError_);
    }
}

void LevelOnBoard::AddSnake(Snake& snake) {
    snakes_.push_back(snake.refAs<Snake>());
}

bool LevelOnBoard::Ready() const {
    return builtCount() == totalSnakes_ &&
           std::all_of(snakes_.begin(), snakes_.end(), [](const engine::Ref<Snake>& ref) {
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
        if (!s->isExit && VerdictOf(*s) == puzzle::Verdict::MayLeave) {
            free.push_back(s);
        }
    }
    return free;
}

Snake* LevelOnBoard::HintTarget() const {
    const auto mayLeaveNow = [this](int i) -> Snake* {
        Snake* s = snake(i);
        return s && VerdictOf(*s) == puzzle::Verdict::MayLeave ? s : nullptr;
    };
    const puzzle::SnakeSet remaining = Remaining();
    if (model_ && model_->size() == builtCount() && !remaining.empty()) {
        const puzzle::Solution solution = puzzle::Solve(*model_, remaining);
        if (solution.solvable && !solution.order.empty()) {
            if (Snake* first = mayLeaveNow(solution.order.front())) {
                return first;
            }
        }
        // Every snake taps out once, so each free snake begins a shortest order as well.
        for (int i : puzzle::Free(*model_, remaining)) {
            if (Snake* s = mayLeaveNow(i)) {
                return s;
            }
        }
    }
    // A trap may stand in the way of every snake the model would free; any snake a tap sends
    // out now still helps.
    const std::vector<Snake*> free = MayLeave();
    return free.empty() ? nullptr : free.front();
}

}  // namespace game
