#include "game/checks/level_player.h"

#include <optional>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/ui/text.h"
#include "game/automation/snake_tap.h"
#include "game/checks/model_agreement.h"
#include "game/levelplay/level_on_board.h"
#include "game/levelplay/level_progress.h"
#include "game/levelplay/snake_tangle_manager.h"
#include "game/puzzle/rules.h"
#include "game/records/save_data.h"
#include "game/scenes/scenes.h"
#include "game/snakes/snake.h"
#include "game/snakes/snake_rules.h"

namespace game {
namespace {

// Long enough for a level to come up under its loading overlay.
constexpr double kStartSeconds = 15.0;
// The longest a level may take, and how long nothing may change before the player gives up:
// more than a full walk of any starter trap, which may stand in a snake's way for a while.
constexpr double kLevelSeconds = 240.0;
constexpr double kPatienceSeconds = 15.0;
// From the last exit to the completion panel (or to a trap's catch of a leaving snake).
constexpr double kOutcomeSeconds = 10.0;
// A trap that has just walked off a snake's way goes on to the end of its step and rests there
// before it can turn back; a tap this soon after it left sends the snake past in time.
constexpr double kTrapPassedSeconds = 0.25;

std::string FailureShown(const SnakeTangleManager& manager) {
    const engine::Text* info = manager.UI.failInfo.get();
    if (info && !info->text().empty()) {
        return info->text();
    }
    if (manager.state().levelFailed || engine::ActiveInHierarchy(manager.UI.failPanel)) {
        return "the level failed";
    }
    return {};
}

}  // namespace

void LevelPlayer::Frame() {
    engine_.Step(kFrame);
    ++frames_;
}

bool LevelPlayer::RunUntil(const std::function<bool()>& done, double seconds) {
    for (double t = 0.0; t < seconds; t += kFrame) {
        if (done()) {
            return true;
        }
        Frame();
    }
    return done();
}

const LevelOnBoard* LevelPlayer::Level() {
    const SnakeTangleManager* manager = SnakeTangleManager::Instance.get();
    return manager ? manager->levelOnBoard() : nullptr;
}

bool LevelPlayer::AnythingMoving(const LevelOnBoard& level) {
    for (const Snake* snake : level.SnakesInScene()) {
        if (IsBusy(*snake)) {
            return true;
        }
    }
    return false;
}

void LevelPlayer::WatchTraps(const LevelOnBoard& level, const puzzle::Board& model, double now) {
    trapAcross_.resize(static_cast<std::size_t>(model.size()), false);
    trapLeft_.resize(static_cast<std::size_t>(model.size()), -1.0e9);
    const puzzle::SnakeSet remaining = level.Remaining();
    std::optional<std::vector<puzzle::Circle>> traps;
    for (int i : remaining) {
        if (model.trapsAcross(i).empty()) {
            continue;
        }
        if (!traps) {
            traps = level.TrapJawsNow();
        }
        const std::size_t at = static_cast<std::size_t>(i);
        const bool across = !puzzle::WayClear(model, remaining, i, *traps);
        if (trapAcross_[at] && !across) {
            trapLeft_[at] = now;
        }
        trapAcross_[at] = across;
    }
}

Snake* LevelPlayer::TapFirstFreeSnake(const LevelOnBoard& level, const puzzle::Board* model,
                                      double now) {
    for (Snake* snake : level.MayLeave()) {
        if (const int i = model ? level.IndexOf(snake) : -1;
            i >= 0 && !model->trapsAcross(i).empty() &&
            now - trapLeft_[static_cast<std::size_t>(i)] > kTrapPassedSeconds) {
            continue;
        }
        if (QueueTapOn(engine_, *snake)) {
            return snake;
        }
    }
    return nullptr;
}

std::string LevelPlayer::WhyStuck(const LevelOnBoard& level, const puzzle::Board* model) {
    std::string why = "no snake may leave:";
    const std::vector<Snake*> snakes = level.SnakesInScene();
    for (std::size_t i = 0; i < snakes.size(); ++i) {
        const Snake& snake = *snakes[i];
        const char* verdict = "is busy";
        if (const std::optional<puzzle::Verdict> judged = level.VerdictOf(snake)) {
            switch (*judged) {
                case puzzle::Verdict::MayLeave: {
                    const int index = model ? level.IndexOf(&snake) : -1;
                    verdict = index >= 0 && !model->trapsAcross(index).empty()
                                  ? "waits for a trap that does not pass its way"
                                  : "cannot be reached by a tap";
                    break;
                }
                case puzzle::Verdict::LiesUnder:
                    verdict = "lies under another";
                    break;
                case puzzle::Verdict::Blocked:
                    verdict = "is blocked";
                    break;
            }
        }
        why += " snake " + std::to_string(i) + " (" + snake.object().name() + ") " + verdict + ";";
    }
    why.pop_back();
    return why;
}

PlayOut LevelPlayer::Play(bool boss, int number, const puzzle::Board* against) {
    PlayOut outcome;
    outcome.boss = boss;
    outcome.title = (boss ? "Boss Level " : "Level ") + std::to_string(number);
    // Each level starts from its own random state, whatever this engine played before, so a
    // level plays out frame for frame the same alone, in a whole run or in a share of one.
    engine::Random::Seed((boss ? 1'000'000u : 0u) + static_cast<unsigned>(number));
    // Progress that makes level start pick this level; hints seen, so input opens by itself.
    const SavedProgress progress = ProgressFor(boss, number);
    SaveData::TangleSnakeLevel(progress.level);
    SaveData::SnakeBossLevel(progress.boss);
    SaveData::isBossAlertShown(true);
    SaveData::isTrapAlertShown(true);
    SaveData::isFromStart = true;
    if (!engine_.scenes().LoadSceneAsync(kGamePlayScene)) {
        outcome.reason = "there is no gameplay scene";
        return outcome;
    }
    Frame();

    const bool started = RunUntil(
        [] {
            const SnakeTangleManager* manager = SnakeTangleManager::Instance.get();
            const LevelOnBoard* level = Level();
            return manager && !manager->stopInput && level && level->Ready();
        },
        kStartSeconds);
    if (!started) {
        outcome.reason = "the level did not come up with every snake ready";
        return outcome;
    }
    // A snake that has just got ready switched its colliders on after this frame's physics: its
    // contacts, and so its tangles, come with the next physics step, which a frame need not hold.
    // The board is held against the model only once they are in.
    for (double t = 0.0; t < 2.0 * engine::Time::kFixedStep; t += kFrame) {
        Frame();
    }
    const puzzle::Board* model = nullptr;
    if (const LevelOnBoard* level = Level()) {
        outcome.totalMoves = boss ? level->totalMoves() : 0;
        model = against ? against : level->model();
    }
    std::optional<ModelAgreement> agreement;
    trapAcross_.clear();
    trapLeft_.clear();
    if (model) {
        agreement.emplace(*model);
    }
    // Snakes on the board when the live game was last held against the model.
    std::size_t compared = 0;

    SnakeTangleManager* manager = nullptr;
    double still = 0.0;
    for (double t = 0.0; t < kLevelSeconds; t += kFrame) {
        manager = SnakeTangleManager::Instance.get();
        const LevelOnBoard* level = Level();
        if (!manager || !level) {
            outcome.reason = "the level manager went away";
            return outcome;
        }
        if (std::string failure = FailureShown(*manager); !failure.empty()) {
            outcome.reason = failure;
            break;
        }
        if (manager->snakeExits >= manager->totalSnakes) {
            // Every snake is out; a trap may still catch one on its way off the board.
            RunUntil(
                [&] {
                    SnakeTangleManager* m = SnakeTangleManager::Instance.get();
                    return !m || !FailureShown(*m).empty() ||
                           engine::ActiveInHierarchy(m->UI.levelCompletePanel);
                },
                kOutcomeSeconds);
            manager = SnakeTangleManager::Instance.get();
            outcome.reason = manager ? FailureShown(*manager) : "the level manager went away";
            outcome.cleared = manager && outcome.reason.empty() &&
                              engine::ActiveInHierarchy(manager->UI.levelCompletePanel);
            if (!outcome.cleared && outcome.reason.empty()) {
                outcome.reason = "the completion panel never showed";
            }
            break;
        }
        if (model) {
            WatchTraps(*level, *model, t);
        }
        const bool resting = !AnythingMoving(*level);
        const std::size_t onBoard = static_cast<std::size_t>(level->Remaining().size());
        if (agreement && resting && onBoard != compared) {
            compared = onBoard;
            const int exits = manager->totalSnakes - static_cast<int>(compared);
            agreement->Compare(
                *level,
                exits == 0 ? "at the start"
                           : "after " + std::to_string(exits) + (exits == 1 ? " exit" : " exits"),
                outcome.disagreements);
        }
        const bool mayTap = !manager->stopInput && (resting || !agreement);
        if (Snake* tapped = mayTap ? TapFirstFreeSnake(*level, model, t) : nullptr) {
            ++outcome.taps;
            still = 0.0;
            const engine::Ref<Snake> watched = tapped->refAs<Snake>();
            Frame();
            // The rules called it free, so the tap must have sent it on its way.
            if (const Snake* s = watched.get(); s && !s->isExit) {
                outcome.reason = s->object().name() + " did not leave when tapped";
                break;
            }
            continue;
        }
        if (!resting) {
            still = 0.0;
        } else if ((still += kFrame) > kPatienceSeconds) {
            outcome.reason = WhyStuck(*level, model);
            break;
        }
        Frame();
    }
    if (outcome.reason.empty() && !outcome.cleared) {
        outcome.reason = "ran out of time";
    }
    if (manager) {
        outcome.movesLeft = manager->state().movesLeft;
    }
    return outcome;
}

}  // namespace game
