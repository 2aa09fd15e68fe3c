/*
 * Moves the object each frame toward the point `distance` from the target, on the line between
 * them, then turns it to face the target from its new position.
 */
#include "game/prototypes/look_at_follow.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace game {

void LookAtFollow::Update() {
    const engine::SceneObject* t = target.get();
    if (!t) {
        return;
    }
    engine::Transform& self = transform();
    const engine::Vec3 targetPosition = t->transform().position();
    const engine::Vec3 away = self.position() - targetPosition;
    const float awayLength = glm::length(away);
    // Directly on the target there is no direction to keep, so the goal becomes the target's own
    // position.
    const engine::Vec3 dir = awayLength > 0.00001f ? away / awayLength : engine::Vec3{0.0f};
    const engine::Vec3 goal = targetPosition + dir * distance;

    const float dt = static_cast<float>(engine().time().deltaTime);
    const engine::Vec3 toGoal = goal - self.position();
    const float gap = glm::length(toGoal);
    const float reach = speed * dt;
    // Lands on the goal instead of overshooting: at speed 5 and dt 0.02 the reach is 0.1, so a gap
    // of 0.08 closes fully.
    self.SetPosition(gap <= reach || gap == 0.0f ? goal : self.position() + toGoal / gap * reach);

    const engine::Quat look = engine::LookRotation(targetPosition - self.position());
    self.SetRotation(glm::slerp(self.rotation(), look, std::clamp(dt * kTurnRate, 0.0f, 1.0f)));
}

}  // namespace game
