/*
 * Decides what a tap on a snake leads to, reading the snake's state without changing it. JudgeTap
 * asks in order whether the snake is busy, whether it lies above the snakes it is tangled with,
 * and last whether its way out is clear, so it casts rays only for a snake that nothing holds
 * down. IsPathClear walks the control points ahead of the head and hands each segment to
 * RaycastPath.
 */
#include "game/snakes/snake_rules.h"

#include <algorithm>
#include <vector>

#include "engine/physics/physics.h"
#include "engine/spline/path_follower.h"
#include "engine/spline/path_spline.h"
#include "game/puzzle/tangle_rules.h"
#include "game/snakes/snake.h"

namespace game {

bool LiesOnTop(const Snake& snake) {
    for (const engine::Ref<Snake>& entry : snake.tangledSnakes) {
        const Snake* other = entry.get();
        if (other && !puzzle::LiesAbove(snake.priority, other->priority)) {
            return false;
        }
    }
    return true;
}

bool RaycastPath(const Snake& snake, engine::Vec3 startPoint, engine::Vec3 endPoint,
                 engine::Vec3 direction) {
    // One list for every test: the way out is tested once per tap, the check asks every frame.
    static thread_local std::vector<engine::RaycastHit> hits;
    engine::Physics::RaycastAll(startPoint, direction, glm::length(endPoint - startPoint), hits);
    bool blocked = false;
    for (const engine::RaycastHit& hit : hits) {
        const engine::SceneObject* hitObject = hit.object();
        // Only direct children of the snake's object are taken for its own body; a collider nested
        // deeper would count as an obstacle.
        if (!hitObject || hitObject->parent() == &snake.object()) {
            continue;
        }
        const Snake* other = hitObject->GetComponentInParent<Snake>();
        if (other && other->isExit) {
            continue;
        }
        blocked = true;
        break;
    }
    hits.clear();
    return blocked;
}

bool IsPathClear(const Snake& snake) {
    const engine::PathSpline* path = snake.path.get();
    const engine::PathFollower* head = snake.headFollower();
    if (!path || !head) {
        return false;
    }
    const int last = path->pointCount() - 1;
    const int headIndex = path->PercentToPointIndex(head->clipEnd());
    const int end = std::max(headIndex, last);
    int a = headIndex;
    while (a != end) {
        const engine::Vec3 from = path->GetPoint(a).position;
        const engine::Vec3 to = path->GetPoint(a + 1).position;
        if (RaycastPath(snake, from, to, to - from)) {
            break;
        }
        ++a;
    }
    // With 6 points and the head at index 3, segments 3-4 and 4-5 are tested: a reaches 5 only if
    // both are clear, and stopping at 3 or 4 means blocked.
    return a == last;
}

bool IsBusy(const Snake& snake) {
    return !snake.isInit || snake.input != 0.0f || snake.isExit || snake.shaking();
}

std::optional<puzzle::Verdict> JudgeTap(const Snake& snake) {
    if (IsBusy(snake)) {
        return std::nullopt;
    }
    if (!LiesOnTop(snake)) {
        return puzzle::Verdict::LiesUnder;
    }
    return IsPathClear(snake) ? puzzle::Verdict::MayLeave : puzzle::Verdict::Blocked;
}

}  // namespace game
