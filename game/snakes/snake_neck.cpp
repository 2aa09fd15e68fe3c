/*
 * Each late update lays the neck midway between the bone behind the head and the head itself,
 * turned along that line and stretched to its length. The snake is found by climbing from neck to
 * head to body; a missing link leaves the neck as it was.
 */
#include "game/snakes/snake_neck.h"

#include <algorithm>

#include "engine/spline/path_follower.h"
#include "game/snakes/snake.h"

namespace game {

void SnakeNeck::LateUpdate() {
    const engine::Transform* head = transform().parent();
    const engine::Transform* body = head ? head->parent() : nullptr;
    const Snake* snake = body ? body->object().GetComponent<Snake>() : nullptr;
    if (!snake || snake->followerList().size() < 2) {
        return;
    }
    const engine::PathFollower* behind =
        snake->followerList()[snake->followerList().size() - 2].get();
    if (!behind) {
        return;
    }
    const engine::Transform& bone = behind->transform();
    // The neck hangs under the head, so a move of either end spoils its pose.
    if (bone.version() == boneVersion_ && head->version() == headVersion_) {
        return;
    }
    const engine::Vec3 from = bone.position();
    const engine::Vec3 to = head->position();
    const float distance = glm::distance(from, to);
    // A gap of 0.4 gives a length scale of 0.4 / 0.8 = 0.5. Ends closer than 1e-5 give no
    // direction, hence the head's forward.
    transform().SetPositionAndRotation(
        (from + to) * 0.5f, engine::LookRotation(distance > 1e-5f ? to - from : head->forward()));
    // Bodies lie a little flattened on the board; the neck matches them.
    transform().SetLocalScale({1.0f, 0.8f, std::max(distance, 0.05f) / kLength});
    boneVersion_ = bone.version();
    headVersion_ = head->version();
}

}  // namespace game
