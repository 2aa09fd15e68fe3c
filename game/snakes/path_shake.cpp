/*
 * Swings the control points of a path out and back as tweens, and records and restores their
 * positions around such a shake. Each tween rewrites its point from a copy taken when the tween is
 * made, so positions are captured while the path is still at rest and restored once the swings end
 * or are cut short.
 */
#include "game/snakes/path_shake.h"

#include <algorithm>
#include <functional>

namespace game {
namespace {

constexpr double kHalfSwingSeconds = 0.5;

}  // namespace

float ShakeSwing(int pointIndex) {
    float multi = 1.0f;
    for (int p = 2; p <= pointIndex; ++p) {
        multi *= -0.5f;
    }
    return pointIndex < 2 ? 0.0f : multi;
}

engine::Tween AnimatePathPoint(engine::PathSpline& path, int pointIndex, float multi) {
    const engine::SplinePoint rest = path.GetPoint(pointIndex, engine::Space::Local);
    // A ref rather than a plain pointer goes into the tween, so writes stop once the path is gone.
    const engine::Ref<engine::PathSpline> target = path.refAs<engine::PathSpline>();
    auto write = [target, pointIndex, rest](engine::Vec3 position) {
        if (engine::PathSpline* p = target.get()) {
            engine::SplinePoint moved = rest;
            moved.position = position;
            p->SetPoint(pointIndex, moved, engine::Space::Local);
        }
    };
    return engine::Tween::To(std::function<engine::Vec3()>([rest] { return rest.position; }),
                             std::function<void(engine::Vec3)>(write),
                             rest.position + engine::Vec3{multi, 0.0f, multi}, kHalfSwingSeconds)
        .SetLoops(2, engine::LoopType::Yoyo);
}

void CapturePathPoints(const engine::PathSpline& path, std::vector<engine::Vec3>& positions) {
    positions.clear();
    for (const engine::SplinePoint& point : path.localPoints()) {
        positions.push_back(point.position);
    }
}

void RestorePathPoints(engine::PathSpline& path, const std::vector<engine::Vec3>& positions) {
    // The smaller count keeps both indexes in range; an empty capture restores nothing.
    const int count = std::min(path.pointCount(), static_cast<int>(positions.size()));
    for (int i = 0; i < count; ++i) {
        path.SetPointPosition(i, positions[static_cast<std::size_t>(i)], engine::Space::Local);
    }
}

}  // namespace game
