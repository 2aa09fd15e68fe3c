#include "game/checks/model_agreement.h"

#include <algorithm>
#include <cmath>

#include "game/levelplay/level_on_board.h"
#include "game/puzzle/rules.h"
#include "game/snakes/live_circles.h"
#include "game/snakes/snake.h"

namespace game {
namespace {

// Collider placement is single precision on both sides; a body laid out differently is off by
// far more than this.
constexpr float kPlaceTolerance = 1e-3f;

std::string Names(puzzle::SnakeSet set) {
    if (set.empty()) {
        return "none";
    }
    std::string text;
    for (int snake : set) {
        text += (text.empty() ? "" : ", ") + std::to_string(snake);
    }
    return text;
}

}  // namespace

void ModelAgreement::CompareBodies(const LevelOnBoard& level, const std::string& when,
                                   std::vector<std::string>& out) const {
    for (int i = 0; i < board_.size(); ++i) {
        const Snake* snake = level.snake(i);
        if (!snake) {
            out.push_back(when + ", snake " + std::to_string(i) + ": gone from the game");
            continue;
        }
        const std::vector<std::optional<puzzle::Circle>> colliders = BodyCircles(*snake);
        const std::vector<puzzle::Circle>& model = board_.snake(i).body;
        const std::string who = when + ", snake " + std::to_string(i) + ": ";
        if (colliders.size() != model.size()) {
            out.push_back(who + "the game has " + std::to_string(colliders.size()) +
                          " body colliders, the model " + std::to_string(model.size()));
            continue;
        }
        for (std::size_t c = 0; c < model.size(); ++c) {
            const std::optional<puzzle::Circle>& got = colliders[c];
            if (!got || glm::length(got->centre - model[c].centre) > kPlaceTolerance ||
                std::abs(got->radius - model[c].radius) > kPlaceTolerance) {
                out.push_back(who + "body collider " + std::to_string(c) +
                              (got ? " lies elsewhere than in the model" : " is off in the game"));
                break;
            }
        }
    }
}

void ModelAgreement::Compare(const LevelOnBoard& level, const std::string& when,
                             std::vector<std::string>& out) {
    if (level.builtCount() != board_.size()) {
        out.push_back(when + ": the game built " + std::to_string(level.builtCount()) +
                      " snakes, the model has " + std::to_string(board_.size()));
        return;
    }
    if (!bodiesCompared_) {
        bodiesCompared_ = true;
        CompareBodies(level, when, out);
    }
    const puzzle::SnakeSet remaining = level.Remaining();
    const std::vector<puzzle::Circle> traps = level.TrapJawsNow();
    for (int i : remaining) {
        const Snake& live = *level.snake(i);
        puzzle::SnakeSet liveTangles;
        for (const engine::Ref<Snake>& entry : live.tangledSnakes) {
            const Snake* other = entry.get();
            if (const int index = other && !other->isExit ? level.IndexOf(other) : -1; index >= 0) {
                liveTangles = liveTangles.with(index);
            }
        }
        const puzzle::SnakeSet modelTangles = puzzle::Tangles(board_, remaining, i);
        const std::optional<puzzle::Verdict> liveVerdict = level.VerdictOf(live);
        const puzzle::Verdict modelVerdict = puzzle::Judge(board_, remaining, i, traps);
        if (liveTangles != modelTangles || liveVerdict != modelVerdict) {
            out.push_back(when + ", snake " + std::to_string(i) + ": the game says " +
                          (liveVerdict ? puzzle::VerdictName(*liveVerdict) : "busy") +
                          " (tangled with " + Names(liveTangles) + "), the model " +
                          puzzle::VerdictName(modelVerdict) + " (tangled with " +
                          Names(modelTangles) + ")");
        }
    }
}

}  // namespace game
