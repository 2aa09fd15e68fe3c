/*
 * Holds a live level against its geometric model and turns each difference into a line of text.
 * Snakes are matched by index, so a differing count ends the comparison at once. Otherwise bodies
 * are compared first, then the tangles and verdict of each remaining snake, both sides being
 * judged on the position read from the live level. A difference in tangles or verdict goes to a
 * separate list when the snake lies on an edge of the rules. The model is held by reference and
 * must outlive the object using it.
 */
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

// Adds at most one line for a body: it stops at a differing count or at the first collider that is
// off, so a shifted snake does not fill the report. Colliders are paired by index, and an empty
// entry is one switched off in the game.
void ModelAgreement::CompareBody(const Snake& live, const puzzle::BoardSnake& model,
                                 const std::string& who, std::vector<std::string>& out) {
    const std::vector<std::optional<puzzle::Circle>> colliders = BodyCircles(live);
    if (colliders.size() != model.body.size()) {
        out.push_back(who + "the game has " + std::to_string(colliders.size()) +
                      " body colliders, the model " + std::to_string(model.body.size()));
        return;
    }
    for (std::size_t c = 0; c < colliders.size(); ++c) {
        const std::optional<puzzle::Circle>& got = colliders[c];
        const puzzle::Circle& want = model.body[c];
        if (!got || glm::length(got->centre - want.centre) > kPlaceTolerance ||
            std::abs(got->radius - want.radius) > kPlaceTolerance) {
            out.push_back(who + "body collider " + std::to_string(c) +
                          (got ? " lies elsewhere than in the model" : " is off in the game"));
            return;
        }
    }
}

// Looks for two kinds of near miss: this snake's body against another remaining body, which bears
// on tangles, and its way against another body or a trap, which bears on the verdict. One is
// enough.
bool ModelAgreement::OnAnEdge(const puzzle::Position& position, int i,
                              const std::vector<puzzle::Circle>& traps) const {
    const puzzle::BoardSnake& me = position.Lie(board_, i);
    const auto wayGrazes = [&me](const puzzle::Circle& c) {
        return std::any_of(me.way.begin(), me.way.end(), [&c](const puzzle::Segment& s) {
            return puzzle::RayGrazes(s, c, kTie);
        });
    };
    for (int j : position.remaining().without(i)) {
        for (const puzzle::Circle& c : position.Lie(board_, j).body) {
            if (wayGrazes(c) || std::any_of(me.body.begin(), me.body.end(), [&c](const auto& b) {
                    return puzzle::Grazes(b, c, kTie);
                })) {
                return true;
            }
        }
    }
    return std::any_of(traps.begin(), traps.end(), wayGrazes);
}

void ModelAgreement::Compare(const LevelOnBoard& level, const std::string& when,
                             std::vector<std::string>& out, std::vector<std::string>& ties) {
    if (level.builtCount() != board_.size()) {
        out.push_back(when + ": the game built " + std::to_string(level.builtCount()) +
                      " snakes, the model has " + std::to_string(board_.size()));
        return;
    }
    const auto who = [&when](int i) { return when + ", snake " + std::to_string(i) + ": "; };
    // Done on the first call only, against the board's own layout, so that call belongs at the
    // start of the level; a snake that has already left would be reported as gone.
    if (!bodiesCompared_) {
        bodiesCompared_ = true;
        for (int i = 0; i < board_.size(); ++i) {
            if (const Snake* live = level.snake(i)) {
                CompareBody(*live, board_.snake(i), who(i), out);
            } else {
                out.push_back(who(i) + "gone from the game");
            }
        }
    }
    // The loops below dereference snake(i) without a test, relying on this position to name only
    // snakes that are still in the game.
    const puzzle::Position position = level.PositionOn(board_);
    // Bodies resting away from home lie where the model lays them out, or nothing else can agree.
    for (int i : position.away()) {
        CompareBody(*level.snake(i), position.Lie(board_, i), who(i) + "away from home, ", out);
    }
    const std::vector<puzzle::Circle> traps = level.TrapJawsNow();
    for (int i : position.remaining()) {
        const Snake& live = *level.snake(i);
        puzzle::SnakeSet liveTangles;
        for (const engine::Ref<Snake>& entry : live.tangledSnakes) {
            const Snake* other = entry.get();
            // Contacts may still list a snake that is gone or leaving. Those are dropped, as is
            // any snake without an index, so that the set holds build-order indexes like the
            // model's.
            if (const int index = other && !other->isExit ? level.IndexOf(other) : -1; index >= 0) {
                liveTangles = liveTangles.with(index);
            }
        }
        const puzzle::SnakeSet modelTangles = puzzle::Tangles(board_, position, i);
        const std::optional<puzzle::Verdict> liveVerdict = level.VerdictOf(live);
        const puzzle::Verdict modelVerdict = puzzle::Judge(board_, position, i, traps);
        // An empty live verdict differs from every model verdict, so a snake still busy always
        // counts as a disagreement. The edge test runs only once something differs.
        if (liveTangles != modelTangles || liveVerdict != modelVerdict) {
            (OnAnEdge(position, i, traps) ? ties : out)
                .push_back(who(i) + "the game says " +
                           (liveVerdict ? puzzle::VerdictName(*liveVerdict) : "busy") +
                           " (tangled with " + Names(liveTangles) + "), the model " +
                           puzzle::VerdictName(modelVerdict) + " (tangled with " +
                           Names(modelTangles) + ")");
        }
    }
}

}  // namespace game
