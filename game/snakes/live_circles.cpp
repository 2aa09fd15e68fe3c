/*
 * Reads sphere colliders from the scene and flattens them to circles on the board by dropping
 * their height. BodyCircles and JawsCircle only find the colliders; LiveCircle decides whether
 * there is a circle and how large it is.
 */
#include "game/snakes/live_circles.h"

#include <algorithm>

#include "engine/physics/sphere_collider.h"
#include "engine/spline/path_follower.h"
#include "game/puzzle/body_layout.h"
#include "game/snakes/snake.h"
#include "game/snakes/trap.h"

namespace game {
namespace {

std::optional<puzzle::Circle> LiveCircleOn(const engine::SceneObject* object) {
    return LiveCircle(object ? object->GetComponent<engine::SphereCollider>() : nullptr);
}

}  // namespace

std::optional<puzzle::Circle> LiveCircle(const engine::SphereCollider* sphere) {
    if (!sphere || !sphere->isActiveAndEnabled()) {
        return std::nullopt;
    }
    const engine::Vec3 at = sphere->transform().position();
    // The largest axis sets the radius, and abs keeps a mirrored axis from counting as small:
    // radius 0.3 at scale (1, -2, 1) gives 0.6.
    const engine::Vec3 scale = glm::abs(sphere->transform().lossyScale());
    return puzzle::Circle{{at.x, at.z}, sphere->radius * std::max({scale.x, scale.y, scale.z})};
}

std::vector<std::optional<puzzle::Circle>> BodyCircles(const Snake& snake) {
    std::vector<std::optional<puzzle::Circle>> circles;
    // Starts past the tail bones whose colliders Snake::ShapeTail switches off. Empty results are
    // kept, so entry i stays bone kFirstLiveBone + i.
    for (std::size_t b = puzzle::kFirstLiveBone; b < snake.bones.size(); ++b) {
        circles.push_back(LiveCircleOn(snake.bones[b].get()));
    }
    const engine::PathFollower* head = snake.headFollower();
    circles.push_back(LiveCircleOn(head ? &head->object() : nullptr));
    return circles;
}

std::optional<puzzle::Circle> JawsCircle(const Trap& trap) {
    return LiveCircle(trap.object().GetComponentInChildren<engine::SphereCollider>());
}

}  // namespace game
