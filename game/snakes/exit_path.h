#pragma once

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/spline/path_spline.h"

namespace game {

// Where a leaving snake's exit line begins and how it was made.
struct ExitLine {
    // Marks the start of the line and, by its orientation, which way it runs.
    engine::Ref<engine::SceneObject> anchor;
    int anchorIndex = 0;  // the last authored control point kept as it was
    int addedPoints = 0;
};

// How far the exit line's points swing to either side: 0.8 on Catmull-Rom paths, 2.0 on B-spline
// paths (whose curve passes well inside its points), none on the other kinds.
float ExitLineSwing(engine::SplineType type);

// Rewrites the far part of `path` into a straight, wavy exit line that carries a snake off the
// board: from the anchor on, length / 2 + 20 points 3 units apart, swinging right first, then
// left and right in turns. The anchor is the head (or control point minIndexForExitPath when the
// head has not reached it yet) and faces the next control point; a head already at the end of
// its path faces along the path's end. Points up to the anchor index stay as they were. The
// anchor becomes a child of `owner`.
ExitLine CreateExitLine(engine::Engine& engine, engine::PathSpline& path, double headPercent,
                        engine::Vec3 headPosition, int minIndexForExitPath, int length,
                        engine::Transform& owner);

}  // namespace game
