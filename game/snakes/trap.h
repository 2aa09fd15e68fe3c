#pragma once

#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/sequence.h"
#include "engine/physics/physics.h"
#include "engine/tween/tween.h"
#include "game/puzzle/shapes.h"
#include "game/puzzle/trap_schedule.h"

namespace engine {
class Animator;
class Collider;
}  // namespace engine

namespace game {

// A trap walking back and forth along its route, one step every `delay` seconds, waiting while
// anything but its own parts lies across the next step. Once it has stepped, any snake touching
// it is caught: the trap shuts, the snake stops and the level is lost.
//
// The trap's colliders sit on child objects under a rigid body on the trap's object, so its
// own parts never block its walk and contacts reach this component.
class Trap : public engine::Component {
  public:
    float delay = 1.0f;
    std::vector<engine::Ref<engine::SceneObject>> pathPoints;
    engine::Ref<engine::Animator> animator;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

    // For tests and the state dump: the route point the walk stands at or heads to.
    int routeIndex() const { return current_; }
    bool caught() const { return istrapped; }
    bool hasStepped() const { return routine.has_value(); }
    // Seconds of its walk's schedule (puzzle::TrapWalk) the trap stands at: the steps taken and
    // the time since the last one, held below the next step while the trap waits.
    double WalkClock() const;
    // How long until the trap next comes onto `way`, as its schedule goes on from now.
    double SecondsUntilOnWay(const std::vector<puzzle::Segment>& way) const;

  private:
    engine::Sequence StartMove();
    engine::Vec3 RoutePoint(int index) const;
    bool StepBlocked(engine::Vec3 from, engine::Vec3 to);

    // Absent until the first step: a trap that never moved catches nothing.
    std::optional<engine::Tween> routine;
    bool istrapped = false;
    int current_ = 0;
    int steps_ = 0;
    double stepTime_ = 0.0;
    std::vector<engine::RaycastHit> hits_;
    // The schedule SecondsUntilOnWay reads the route into: every way glow asks each frame, and
    // the route's storage is kept rather than allocated again each time.
    mutable puzzle::TrapWalk walk_;
};

}  // namespace game
