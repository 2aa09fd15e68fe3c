#include "game/prototypes/tail_part.h"

namespace game {

std::size_t TailPart::FollowTrail(const Trail& path) {
    engine::SceneObject* leader = parent.get();
    if (path.empty() || !leader) {
        return 0;
    }
    const engine::Vec3 parentPosition = leader->transform().position();
    std::size_t node = path.size() - 1;
    engine::Vec3 point = path[node];
    float excess = glm::distance(point, parentPosition) - margin;
    while (glm::distance(point, path[node]) < excess) {
        point = path[node];
        excess = glm::distance(point, parentPosition) - margin;
        if (node == 0) {
            break;
        }
        --node;
    }
    engine::Transform& t = transform();
    t.SetPosition(point);
    // When the walk has used up the trail (the part in front is farther from every point than
    // the trail is long) there is no point left to face; the part then faces what it follows,
    // which still sets it `margin` behind it.
    const engine::Vec3 facing = path[node] != point ? path[node] : parentPosition;
    if (facing != point) {
        t.LookAt(facing);
    }
    t.SetPosition(point + t.forward() * excess);
    return node;
}

}  // namespace game
