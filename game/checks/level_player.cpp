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
#include "game/puzzle/position.h"
#include "game/puzzle/rules.h"
#include "game/records/save_data.h"
#include "game/scenes/scenes.h"
#include "game/snakes/snake.h"
#include "game/snakes/snake_rules.h"
#include "sdk/ads/ad_simulator.h"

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
// A careless play-out that backs snakes off more often than this, per snake, goes round in
// circles: every back-off the hint names should take a snake nearer home.
constexpr int kBackOffsPerSnake = 4;
// Frames of 1/60 s after which the physics steps of 0.02 s fall the same way again.
constexpr int kFramesPerStepCycle = 6;
// Frames of 1/60 s that hold two physics steps of 0.02 s, whatever the phase between them.
constexpr int kSettleFrames = 3;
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

Snake* LevelPlayer::TapCarelessly(const LevelOnBoard& level, const puzzle::Board& model,
                                  const PlayOut& out) {
    Carelessness& c = careless_;
    const bool decoyRound = !c.decoysLeft.empty() && c.freeTaps == 0;
    const bool itsTurn = decoyRound || (c.freeTaps % 2 == 1 && !c.tappedThisRound);
    if (!c.on || !itsTurn) {
        return nullptr;
    }
    const puzzle::Position position = level.PositionNow();
    // A boss level's careless tap spends a move, and a slide may want another to back off.
    if (out.boss && SnakeTangleManager::Instance &&
        SnakeTangleManager::Instance->state().movesLeft < position.remaining().size() + 2) {
        c.decoysLeft = {};
        c.tappedThisRound = true;
        return nullptr;
    }
    puzzle::SnakeSet candidates;
    for (int i : position.remaining()) {
        const Snake* snake = level.snake(i);
        const std::optional<puzzle::Verdict> live = snake ? level.VerdictOf(*snake) : std::nullopt;
        // Held up by a snake or a wall, not by a trap: a slide toward a trap ends in its jaws.
        if (live && *live != puzzle::Verdict::MayLeave && model.trapsAcross(i).empty() &&
            puzzle::Judge(model, position, i) == *live) {
            candidates = candidates.with(i);
        }
    }
    if (decoyRound) {
        candidates = candidates & c.decoysLeft;
        // A decoy no careless tap can reach any more is passed over.
        if (candidates.empty()) {
            c.decoysLeft = {};
            return nullptr;
        }
    }
    if (candidates.empty()) {
        c.tappedThisRound = true;
        return nullptr;
    }
    const int chosen =
        decoyRound ? candidates.first() : candidates.nth(c.pick.Int(0, candidates.size() - 1));
    Snake* snake = level.snake(chosen);
    c.decoysLeft = c.decoysLeft.without(chosen);
    c.tappedThisRound = true;
    return snake && QueueTapOn(engine_, *snake) ? snake : nullptr;
}

Snake* LevelPlayer::TapToBackOff(const LevelOnBoard& level) {
    const LevelOnBoard::Hint hint = level.HintTarget();
    if (!hint.snake || hint.reason != puzzle::HintReason::BacksOff ||
        !QueueTapOn(engine_, *hint.snake)) {
        return nullptr;
    }
    return hint.snake;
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

bool LevelPlayer::LoadLevel(bool boss, int number) {
    // Every level starts on a frame that begins with a physics step, whatever was played before
    // in this process: when a slide stops, and so what a careless tap finds, depends on how the
    // frames fall against the steps.
    for (int i = 0; i < kFramesPerStepCycle; ++i) {
        const engine::Time& time = engine_.time();
        if (time.time - time.fixedTime < 1e-6) {
            break;
        }
        Frame();
    }
    // Progress that makes level start pick this level; hints seen, so input opens by itself.
    const SavedProgress progress = ProgressFor(boss, number);
    SaveData::TangleSnakeLevel(progress.level);
    SaveData::SnakeBossLevel(progress.boss);
    SaveData::isBossAlertShown(true);
    SaveData::isTrapAlertShown(true);
    SaveData::isFromStart = true;
    if (!engine_.scenes().LoadSceneAsync(kGamePlayScene)) {
        return false;
    }
    Frame();
    return true;
}

void LevelPlayer::WarmUp() {
    if (warm_) {
        return;
    }
    warm_ = true;
    if (LoadLevel(false, 1)) {
        const sdk::AdSimulator& ads = engine_.System<sdk::AdSimulator>();
        RunUntil([&ads] { return ads.banner().visible; }, kStartSeconds);
    }
}

const char* PlayerName(Player player) {
    return player == Player::Careful ? "careful" : "careless";
}

PlayOut LevelPlayer::Play(bool boss, int number, Player player, const puzzle::Board* against) {
    PlayOut out;
    out.boss = boss;
    out.player = player;
    out.title = (boss ? "Boss Level " : "Level ") + std::to_string(number);
    // Each level starts from its own random state, whatever this engine played before, so a
    // level plays out frame for frame the same alone, in a whole run or in a share of one.
    WarmUp();
    const unsigned seed = (boss ? 1'000'000u : 0u) + static_cast<unsigned>(number);
    engine::Random::Seed(seed);
    if (!LoadLevel(boss, number)) {
        out.reason = "there is no gameplay scene";
        return out;
    }

    const bool started = RunUntil(
        [] {
            const SnakeTangleManager* manager = SnakeTangleManager::Instance.get();
            const LevelOnBoard* level = Level();
            return manager && !manager->stopInput && level && level->Ready();
        },
        kStartSeconds);
    if (!started) {
        out.reason = "the level did not come up with every snake ready";
        return out;
    }
    // A snake that has just got ready switched its colliders on after this frame's physics: its
    // contacts, and so its tangles, come with the next physics step, which a frame need not hold.
    // The board is held against the model only once they are in.
    for (double t = 0.0; t < 2.0 * engine::Time::kFixedStep; t += kFrame) {
        Frame();
    }
    const puzzle::Board* model = nullptr;
    if (const LevelOnBoard* level = Level()) {
        out.totalMoves = boss ? level->totalMoves() : 0;
        model = against ? against : level->model();
    }
    std::optional<ModelAgreement> agreement;
    trapAcross_.clear();
    trapLeft_.clear();
    if (model) {
        agreement.emplace(*model);
    }
    careless_ = Carelessness{};
    // Without a model there is no telling decoys from the rest: such a level is played
    // carefully.
    careless_.on = player == Player::Careless && model;
    careless_.pick = puzzle::SeededRandom(seed);
    if (careless_.on) {
        const puzzle::Position start(model->all());
        for (int i : model->all()) {
            if (puzzle::Judge(*model, start, i) == puzzle::Verdict::Blocked) {
                careless_.decoysLeft = careless_.decoysLeft.with(i);
            }
        }
    }
    // The live game is held against the model at the start and once the board rests after
    // every tap.
    bool compareWhenResting = true;

    SnakeTangleManager* manager = nullptr;
    const sdk::AdSimulator& ads = engine_.System<sdk::AdSimulator>();
    double still = 0.0;
    int stillFrames = 0;
    const double limit = player == Player::Careful ? kLevelSeconds : 2.5 * kLevelSeconds;
    for (double t = 0.0; t < limit; t += kFrame) {
        manager = SnakeTangleManager::Instance.get();
        const LevelOnBoard* level = Level();
        if (!manager || !level) {
            out.reason = "the level manager went away";
            return out;
        }
        if (std::string failure = FailureShown(*manager); !failure.empty()) {
            out.reason = failure;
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
            out.reason = manager ? FailureShown(*manager) : "the level manager went away";
            out.cleared = manager && out.reason.empty() &&
                          engine::ActiveInHierarchy(manager->UI.levelCompletePanel);
            if (!out.cleared && out.reason.empty()) {
                out.reason = "the completion panel never showed";
            }
            break;
        }
        if (model) {
            WatchTraps(*level, *model, t);
        }
        // A body that has just stopped is in the collision world's contacts, and so in its
        // snakes' tangles, only after the next physics steps: the board rests once nothing has
        // moved for that long.
        // A full-screen ad holds play as it holds a player's: an interstitial asked for by
        // the level before may open during this one.
        stillFrames = AnythingMoving(*level) || ads.onScreen() > 0 ? 0 : stillFrames + 1;
        const bool resting = stillFrames > kSettleFrames;
        if (agreement && resting && compareWhenResting) {
            compareWhenResting = false;
            ++out.comparisons;
            agreement->Compare(
                *level, out.taps == 0 ? "at the start" : "after tap " + std::to_string(out.taps),
                out.disagreements, out.ties);
        }
        Snake* tapped = nullptr;
        bool freeTap = false;
        if (!manager->stopInput && resting) {
            if (model && (tapped = TapCarelessly(*level, *model, out))) {
                ++out.carelessTaps;
            } else if ((tapped = TapFirstFreeSnake(*level, model, t))) {
                freeTap = true;
            } else if ((tapped = TapToBackOff(*level))) {
                ++out.backOffs;
                if (out.backOffs > kBackOffsPerSnake * manager->totalSnakes) {
                    out.reason = "the hint's back-offs go round in circles";
                    break;
                }
            }
        } else if (!manager->stopInput && !agreement) {
            freeTap = (tapped = TapFirstFreeSnake(*level, model, t)) != nullptr;
        }
        if (tapped) {
            ++out.taps;
            still = 0.0;
            stillFrames = 0;
            compareWhenResting = true;
            const engine::Ref<Snake> watched = tapped->refAs<Snake>();
            Frame();
            if (freeTap) {
                ++careless_.freeTaps;
                careless_.tappedThisRound = false;
                // The rules called it free, so the tap must have sent it on its way.
                if (const Snake* s = watched.get(); s && !s->isExit) {
                    out.reason = s->object().name() + " did not leave when tapped";
                    break;
                }
            }
            continue;
        }
        if (!resting) {
            still = 0.0;
        } else if ((still += kFrame) > kPatienceSeconds) {
            out.reason = WhyStuck(*level, model);
            break;
        }
        Frame();
    }
    if (out.reason.empty() && !out.cleared) {
        out.reason = "ran out of time";
    }
    if (manager) {
        out.movesLeft = manager->state().movesLeft;
    }
    return out;
}

}  // namespace game
