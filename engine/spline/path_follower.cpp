/*
 * Keeps an object placed and turned along a spline at its current percent. Enabling registers it
 * with PathFollowerSystem and disabling removes it. Follow returns early while path, percent,
 * transform version and path revision match the last placement; otherwise Place moves the
 * transform and records those four.
 */
#include "engine/spline/path_follower.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/spline/path_follower_system.h"

namespace engine {

void PathFollower::SetSpline(PathSpline* spline) {
    spline_ = spline ? spline->refAs<PathSpline>() : Ref<PathSpline>{};
    // Forgetting the last path makes the next unsuspended Follow place the object again.
    placedOn_ = nullptr;
}

void PathFollower::SetClipStart(double start) {
    clip_.SetStart(start);
}

void PathFollower::SetClipEnd(double end) {
    clip_.SetEnd(end);
}

void PathFollower::SetClipRange(double start, double end) {
    clip_.Set(start, end);
}

void PathFollower::SetStartPosition(double position) {
    startPosition_ = std::clamp(position, 0.0, 1.0);
}

void PathFollower::OnEnable() {
    engine().System<PathFollowerSystem>().Register(*this);
}

void PathFollower::OnDisable() {
    if (auto* system = engine().FindSystem<PathFollowerSystem>()) {
        system->Unregister(*this);
    }
}

void PathFollower::Follow() {
    if (suspended) {
        return;
    }
    const PathSpline* path = spline_.get();
    if (!path) {
        return;
    }
    // Cheap checks first: a resting follower on an unchanged path costs a few comparisons.
    if (path == placedOn_ && percent() == placedPercent_ &&
        transform().version() == placedTransformVersion_ && path->revision() == placedRevision_) {
        return;
    }
    Place(*path);
}

void PathFollower::RebuildImmediate() {
    // Skips both the suspended flag and the unchanged check, so the object is placed even when
    // Follow would leave it.
    if (const PathSpline* path = spline_.get()) {
        Place(*path);
    }
}

void PathFollower::Place(const PathSpline& path) {
    const double at = percent();
    const SplineSample sample = path.EvaluatePlacement(at);
    transform().SetPositionAndRotation(sample.position, LookRotation(sample.forward, kUp));
    placedOn_ = &path;
    placedPercent_ = at;
    placedRevision_ = path.revision();
    // Read after the move: an earlier value would make our own write look like an outside change
    // and defeat the early return in Follow.
    placedTransformVersion_ = transform().version();
}

}  // namespace engine
