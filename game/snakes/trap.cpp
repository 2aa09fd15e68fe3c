/*
 * Walks a trap back and forth between route points and shuts it on a snake that touches it. Start
 * places it on the first point and launches the StartMove loop, which tests the way to the next
 * point, advances the step counters and starts a glide tween. OnTriggerEnter pauses that tween and
 * sets istrapped, after which the loop starts no more glides. WalkClock and SecondsUntilOnWay turn
 * the same counters into a time on the puzzle schedule.
 */
#include "game/snakes/trap.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "game/puzzle/trap_schedule.h"
#include "game/snakes/level_listener.h"
#include "game/snakes/snake.h"
#include "game/snakes/snake_flash.h"
#include "game/snakes/snake_manager_sfx.h"
#include "game/snakes/trap_jaws.h"

namespace game {

void Trap::Start() {
    if (pathPoints.empty() || !pathPoints[0]) {
        return;
    }
    transform().SetPosition(RoutePoint(0));
    // A route needs two points to step along; a shorter one leaves the trap standing.
    if (pathPoints.size() >= 2) {
        StartSequence(StartMove());
    }
}

// The index must lie within pathPoints. For a point whose object is gone, the trap's own current
// position stands in.
engine::Vec3 Trap::RoutePoint(int index) const {
    const engine::SceneObject* point = pathPoints[static_cast<std::size_t>(index)].get();
    return point ? point->transform().position() : transform().position();
}

bool Trap::StepBlocked(engine::Vec3 from, engine::Vec3 to) {
    const engine::Vec3 along = to - from;
    const float distance = glm::length(along);
    // Two route points at the same place leave no direction to cast along, so such a step counts
    // as free.
    if (distance <= 0.0f) {
        return false;
    }
    engine::Physics::RaycastAll(from, along, distance, hits_);
    bool blocked = false;
    for (const engine::RaycastHit& hit : hits_) {
        const engine::SceneObject* hitObject = hit.object();
        if (hitObject && hitObject->parent() != &object()) {
            blocked = true;
            break;
        }
    }
    hits_.clear();
    return blocked;
}

engine::Sequence Trap::StartMove() {
    const int count = static_cast<int>(pathPoints.size());
    int direction = 1;
    current_ = 0;
    for (;;) {
        const engine::Vec3 from = RoutePoint(current_);
        const engine::Vec3 to = RoutePoint(current_ + direction);
        if (!StepBlocked(from, to)) {
            current_ += direction;
            ++steps_;
            stepTime_ = engine().time().time;
            // Turning at both ends keeps current_ + direction inside the route: three points give
            // 0, 1, 2, 1, 0. A blocked step changes neither value, so the same step is tried again
            // after the pause.
            if (current_ == 0 || current_ == count - 1) {
                direction = -direction;
            }
            if (!istrapped) {
                if (engine::Animator* a = animator.get()) {
                    a->SetTrigger("Move");
                }
                if (LevelListener* level = LevelListener::Instance.get();
                    level && !level->InputStopped()) {
                    level->PlaySound(level->Sounds().trapWalk);
                }
                // A glide still running from the step before would carry a shut trap on.
                if (routine) {
                    routine->Kill();
                }
                routine = engine::Tween::Move(transform(), RoutePoint(current_), 1.0)
                              .SetEase(engine::Ease::OutQuad);
            }
        }
        const engine::WaitForSeconds pause{delay};
        co_await pause;
    }
}

double Trap::WalkClock() const {
    if (steps_ == 0) {
        return 0.0;
    }
    const double since = engine().time().time - stepTime_;
    // With a delay of 1 s, three steps taken and 0.4 s since the last, this gives 2.4; a trap held
    // up for 5 s stays at 2.999, just short of the step it has not taken.
    return (steps_ - 1) * static_cast<double>(delay) +
           std::min(since, static_cast<double>(delay) * 0.999);
}

double Trap::SecondsUntilOnWay(const std::vector<puzzle::Segment>& way) const {
    walk_.delay = delay;
    walk_.route.clear();
    for (int i = 0; i < static_cast<int>(pathPoints.size()); ++i) {
        const engine::Vec3 p = RoutePoint(i);
        walk_.route.push_back({p.x, p.z});
    }
    return puzzle::SecondsUntilOnWay(walk_, way, WalkClock());
}

void Trap::OnTriggerEnter(engine::Collider& other) {
    Snake* snake = other.object().GetComponentInParent<Snake>();
    if (!snake || !routine) {
        return;
    }
    LevelListener* level = LevelListener::Instance.get();
    if (level && level->LevelWon()) {
        return;
    }
    // Pausing the glide leaves the trap where it met the snake instead of carrying it on to the
    // route point.
    routine->Pause();
    if (engine::Animator* a = animator.get()) {
        a->SetTrigger("Trapped");
    }
    // The catch must be unmistakable: the jaws slam shut and shake, the snake flashes.
    if (auto* jaws = object().GetComponentInChildren<TrapJaws>()) {
        jaws->Snap();
    }
    if (auto* flash = snake->GetComponent<SnakeFlash>()) {
        flash->Flash(SnakeFlash::kCaught, 1.2, 4);
    }
    snake->input = 0.0f;
    istrapped = true;
    if (level) {
        level->Trapped();
    }
}

}  // namespace game
