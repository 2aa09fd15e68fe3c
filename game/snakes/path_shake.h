#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/spline/path_spline.h"
#include "engine/tween/tween.h"

namespace game {

// The pieces of a blocked snake's wobble, kept apart from the snake so that the path motion can
// be checked on a bare path.

// How far control point `pointIndex` swings in a shake: points 0 and 1 stay put, point 2 goes
// -0.5, point 3 +0.25, point 4 -0.125 and so on, halving with alternating sign.
float ShakeSwing(int pointIndex);

// Takes control point `pointIndex` of `path` out to its position + (multi, 0, multi) in the path's
// own space and back, over 0.5 s each way on game time, rewriting the point at every update.
// The caller links the tween to whatever owns the shake and adds the completion.
engine::Tween AnimatePathPoint(engine::PathSpline& path, int pointIndex, float multi);

// The path-local position of every control point, in index order.
void CapturePathPoints(const engine::PathSpline& path, std::vector<engine::Vec3>& positions);
// Puts every captured control point back where it was; points added since stay as they are.
void RestorePathPoints(engine::PathSpline& path, const std::vector<engine::Vec3>& positions);

}  // namespace game
