/*
 * Bends the rest of a path into a zigzag that leads away from an anchor. CreateExitLine picks the
 * anchor, aims it, appends points, gathers every later point at the anchor and then spreads them
 * out along its forward axis. ExitAim supplies the direction and must run before any point moves,
 * since it reads the original path. PlaceAt does each move.
 */
#include "game/snakes/exit_path.h"

#include <algorithm>

namespace game {
namespace {

constexpr float kPointSpacing = 3.0f;
constexpr int kLeastAddedPoints = 20;

// The way the line heads from the anchor: toward the next control point, or along the path
// where there is none (or it coincides with the anchor).
engine::Vec3 ExitAim(const engine::PathSpline& path, int anchorIndex, engine::Vec3 anchorPosition) {
    if (anchorIndex + 1 < path.pointCount()) {
        const engine::Vec3 next = path.GetPoint(anchorIndex + 1).position;
        // A point on top of the anchor gives no direction, so the path's own heading is used
        // instead.
        if (glm::length(next - anchorPosition) > 1e-5f) {
            return next;
        }
    }
    const double percent = std::min(1.0, path.PointIndexToPercent(anchorIndex));
    // Without a next point, the heading is taken at the very end of the path.
    return anchorPosition +
           path.EvaluateForward(anchorIndex + 1 < path.pointCount() ? percent : 1.0);
}

void PlaceAt(engine::PathSpline& path, int index, engine::Vec3 position) {
    engine::SplinePoint point = path.GetPoint(index);
    point.position = position;
    // Bezier handles are positions too: left behind they would drag the line about.
    if (path.type() == engine::SplineType::Bezier) {
        point.tangent = position;
        point.tangent2 = position;
    }
    path.SetPoint(index, point);
}

}  // namespace

float ExitLineSwing(engine::SplineType type) {
    switch (type) {
        case engine::SplineType::CatmullRom:
            return 0.8f;
        case engine::SplineType::BSpline:
            return 2.0f;
        case engine::SplineType::Bezier:
        case engine::SplineType::Linear:
            break;
    }
    return 0.0f;
}

// The path is changed in place, so a second call would start from the already rewritten line.
ExitLine CreateExitLine(engine::Engine& engine, engine::PathSpline& path, double headPercent,
                        engine::Vec3 headPosition, int minIndexForExitPath, int length,
                        engine::Transform& owner) {
    const int headIndex = path.PercentToPointIndex(headPercent);
    engine::SceneObject* anchor = engine.CreateObject("ExitAnchor");
    ExitLine line;
    line.anchor = anchor->ref();
    if (headIndex < minIndexForExitPath) {
        line.anchorIndex = minIndexForExitPath;
        anchor->transform().SetPosition(path.GetPoint(line.anchorIndex).position);
    } else {
        line.anchorIndex = headIndex;
        anchor->transform().SetPosition(headPosition);
    }
    const int j = line.anchorIndex;
    const engine::Vec3 start = anchor->transform().position();
    anchor->transform().LookAt(ExitAim(path, j, start), engine::kUp);
    const engine::Vec3 forward = anchor->transform().forward();
    const engine::Vec3 right = anchor->transform().right();

    // Integer division: a length of 7 adds 3 + 20 = 23 points.
    line.addedPoints = length / 2 + kLeastAddedPoints;
    // Stored in the path's own space so that every added point reads back at the anchor, however
    // the path's object is placed.
    const engine::Vec3 startInPath = path.transform().InverseTransformPoint(start);
    // The count test keeps back() off an empty list.
    for (int i = 0; i < line.addedPoints && path.pointCount() > 0; ++i) {
        // Copying the last point carries over its other settings; only the position changes.
        engine::SplinePoint copy = path.localPoints().back();
        copy.position = startInPath;
        path.AppendPoint(copy);
    }
    path.RebuildImmediate();

    const int count = path.pointCount();
    // Only the old points need gathering, as the added ones already sit at the anchor. With j = 4,
    // 10 old points and 23 added, this moves 5 to 9.
    for (int i = j + 1; i < count - line.addedPoints; ++i) {
        PlaceAt(path, i, start);
    }
    if (j + 1 < count) {
        // The first point goes straight ahead with no swing, so the line leaves the anchor along
        // its forward axis.
        PlaceAt(path, j + 1, path.GetPoint(j + 1).position + forward * kPointSpacing);
    }
    const float swing = ExitLineSwing(path.type());
    float side = 1.0f;
    // Each point still sits at the anchor, so its offset is the whole distance: on a Catmull-Rom
    // path a = 2 lands 6 ahead and 0.8 right, a = 3 lands 9 ahead and 0.8 left.
    for (int a = 2; j + a < count; ++a) {
        const engine::Vec3 at = path.GetPoint(j + a).position;
        PlaceAt(path, j + a,
                forward * (static_cast<float>(a) * kPointSpacing) + (at + right * (side * swing)));
        side = -side;
    }
    // The earlier rebuild came before the points were spread, so the curve needs another.
    path.RebuildImmediate();
    anchor->transform().SetParent(&owner, true);
    return line;
}

}  // namespace game
