#include "game/levelplay/tutorial_pointer.h"

#include <cmath>
#include <numbers>

#include "engine/core/engine.h"
#include "game/levelplay/snake_tangle_manager.h"
#include "game/snakes/snake.h"
#include "game/snakes/snake_rules.h"

namespace game {
namespace {

// High enough over the board to lie above every snake and its accessories.
constexpr float kFloat = 2.0f;

engine::Vec3 BodyMiddle(const Snake& snake) {
    for (std::size_t i = snake.bones.size() / 2; i < snake.bones.size(); ++i) {
        if (const engine::SceneObject* bone = snake.bones[i].get()) {
            return bone->transform().position();
        }
    }
    return snake.transform().position();
}

}  // namespace

void TutorialPointer::FindTarget() {
    const SnakeTangleManager* manager = SnakeTangleManager::Instance.get();
    if (!manager) {
        return;
    }
    const Snake* fallback = nullptr;
    for (const auto& ref : manager->snakesRef) {
        const Snake* snake = ref.get();
        if (!snake || snake->isExit) {
            continue;
        }
        fallback = fallback ? fallback : snake;
        if (JudgeTap(*snake) == puzzle::Verdict::MayLeave) {
            target_ = ref;
            return;
        }
    }
    // Before the snakes are ready none may leave yet: point at the first one meanwhile.
    if (fallback && !target_) {
        for (const auto& ref : manager->snakesRef) {
            if (ref.get() == fallback) {
                target_ = ref;
            }
        }
    }
}

void TutorialPointer::Update() {
    const double dt = engine().time().unscaledDeltaTime;
    clock_ += dt;
    sinceLook_ += dt;
    const Snake* current = pinned.get() ? pinned.get() : target_.get();
    if (!pinned.get() && (!current || current->isExit || sinceLook_ >= retargetSeconds)) {
        sinceLook_ = 0.0;
        FindTarget();
        current = target_.get();
    }
    if (!current) {
        return;
    }
    const engine::Vec3 at = BodyMiddle(*current);
    // A gentle press: the hand dips toward the snake and back, once a second.
    const float press = static_cast<float>(0.5 + 0.5 * std::sin(clock_ * 2.0 * std::numbers::pi));
    transform().SetPosition({at.x + 0.15f * press, kFloat, at.z - 0.15f * press});
}

}  // namespace game
