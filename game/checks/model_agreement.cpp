/*
 * Checks the live board against the geometric model and reports differences as lines of text. The
 * constructor keeps references to the level's snakes in build order and to the traps' sphere
 * colliders; a snake's position in that list serves as its index on both sides. A comparison first
 * requires equal snake counts, then looks once at the body circles, and after that at the tangles
 * and tap verdict of each remaining snake. Circles lie in the x-z plane and are read from the
 * colliders' current transforms.
 */
#include "game/checks/model_agreement.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/physics/sphere_collider.h"
#include "engine/spline/path_follower.h"
#include "game/puzzle/body_layout.h"
#include "game/puzzle/rules.h"
#include "game/snakes/snake.h"
#include "game/snakes/snake_rules.h"
#include "game/snakes/trap.h"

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

// A live sphere as the collision world sees it.
std::optional<puzzle::Circle> LiveCircle(const engine::SphereCollider* sphere) {
    // A missing or switched-off collider gives no circle, which lets callers tell it from one that
    // merely stands elsewhere.
    if (!sphere || !sphere->isActiveAndEnabled()) {
        return std::nullopt;
    }
    const engine::Vec3 at = sphere->transform().position();
    // The radius follows the largest axis scale by size: radius 0.5 under a scale of (1, -2, 1)
    // gives 1.0, since the sign of a mirrored axis is dropped first.
    const engine::Vec3 scale = glm::abs(sphere->transform().lossyScale());
    return puzzle::Circle{{at.x, at.z}, sphere->radius * std::max({scale.x, scale.y, scale.z})};
}

std::optional<puzzle::Circle> LiveCircleOn(const engine::SceneObject* object) {
    return LiveCircle(object ? object->GetComponent<engine::SphereCollider>() : nullptr);
}

}  // namespace

// The board is held by reference, so it must outlive this object. `built` must follow the model's
// order, because index i here is taken as snake i there.
ModelAgreement::ModelAgreement(engine::Engine& engine, const puzzle::Board& board,
                               const std::vector<Snake*>& built)
    : board_(board) {
    for (Snake* snake : built) {
        built_.push_back(snake->refAs<Snake>());
    }
    for (const Trap* trap : engine.FindComponents<Trap>()) {
        // One sphere collider per trap stands for its jaws; a trap without one adds nothing.
        if (auto* jaws = trap->object().GetComponentInChildren<engine::SphereCollider>()) {
            jaws_.push_back(jaws->refAs<engine::SphereCollider>());
        }
    }
}

// Refills one buffer on each call, so a reference returned earlier shows the new contents. Jaws
// that are gone or disabled are left out, so positions here need not match those in jaws_.
const std::vector<puzzle::Circle>& ModelAgreement::TrapsNow() const {
    traps_.clear();
    for (const engine::Ref<engine::SphereCollider>& jaws : jaws_) {
        if (std::optional<puzzle::Circle> circle = LiveCircle(jaws.get())) {
            traps_.push_back(*circle);
        }
    }
    return traps_;
}

int ModelAgreement::IndexOf(const Snake* snake) const {
    const auto it =
        std::find_if(built_.begin(), built_.end(),
                     [snake](const engine::Ref<Snake>& ref) { return ref.get() == snake; });
    return it == built_.end() ? -1 : static_cast<int>(it - built_.begin());
}

puzzle::SnakeSet ModelAgreement::Remaining() const {
    puzzle::SnakeSet remaining;
    // Stopping at the set's capacity keeps an index from exceeding what the set can hold.
    for (std::size_t i = 0; i < built_.size() && i < puzzle::SnakeSet::kCapacity; ++i) {
        if (const Snake* live = built_[i].get(); live && !live->isExit) {
            remaining = remaining.with(static_cast<int>(i));
        }
    }
    return remaining;
}

void ModelAgreement::CompareBodies(const std::string& when, std::vector<std::string>& out) const {
    for (int i = 0; i < board_.size(); ++i) {
        const Snake& live = *built_[static_cast<std::size_t>(i)];
        std::vector<std::optional<puzzle::Circle>> colliders;
        // The list must follow the model's order: live bones first, the head last.
        for (std::size_t b = puzzle::kFirstLiveBone; b < live.bones.size(); ++b) {
            colliders.push_back(LiveCircleOn(live.bones[b].get()));
        }
        const engine::PathFollower* head = live.headFollower();
        colliders.push_back(LiveCircleOn(head ? &head->object() : nullptr));

        const std::vector<puzzle::Circle>& model = board_.snake(i).body;
        const std::string who = when + ", snake " + std::to_string(i) + ": ";
        // The loop below indexes both lists with the same c, so unequal counts end the check of
        // this snake.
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
                // The first differing collider is enough; a shifted body would otherwise fill the
                // report.
                break;
            }
        }
    }
}

void ModelAgreement::Compare(const std::string& when, std::vector<std::string>& out) {
    // With unequal counts an index no longer names the same snake on both sides, so nothing
    // further is compared.
    if (static_cast<int>(built_.size()) != board_.size()) {
        out.push_back(when + ": the game built " + std::to_string(built_.size()) +
                      " snakes, the model has " + std::to_string(board_.size()));
        return;
    }
    if (!bodiesCompared_) {
        bodiesCompared_ = true;
        CompareBodies(when, out);
    }
    const puzzle::SnakeSet remaining = Remaining();
    const std::vector<puzzle::Circle>& traps = TrapsNow();
    for (int i : remaining) {
        const Snake& live = *built_[static_cast<std::size_t>(i)];
        puzzle::SnakeSet liveTangles;
        for (const engine::Ref<Snake>& entry : live.tangledSnakes) {
            const Snake* other = entry.get();
            // Contacts with snakes that are gone, leaving or unknown here are dropped, as the
            // model is asked about the remaining ones only.
            if (const int index = other && !other->isExit ? IndexOf(other) : -1; index >= 0) {
                liveTangles = liveTangles.with(index);
            }
        }
        const puzzle::SnakeSet modelTangles = puzzle::Tangles(board_, remaining, i);
        // An empty live verdict is unequal to every model verdict, so a busy snake is reported
        // even when its tangles match.
        const std::optional<puzzle::Verdict> liveVerdict = JudgeTap(live);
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
