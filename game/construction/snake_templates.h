#pragma once

#include <vector>

#include "engine/core/engine.h"
#include "engine/spline/spline_point.h"

namespace game {

// The mesh path every body is bent along: five points one unit apart along +z from the origin.
std::vector<engine::SplinePoint> MeshPathTemplatePoints();

// A bone: a trigger sphere of radius 0.4, off until its snake is ready, and no children.
engine::ObjectTemplate MakeBoneTemplate();

// A head: path follower, SnakeHead, trigger sphere of radius 0.45, the rounded head with its eyes
// and the hidden emoji face.
engine::ObjectTemplate MakeHeadTemplate();

// Draw order of a snake of this priority: whole snakes of higher priority draw over lower ones.
int SnakeSortingOrder(int priority);
// How high a snake of this priority reads as lying above the board: its shadow drifts further
// the higher it lies, so the snake on top of a crossing looks raised.
float SnakeShadowHeight(int priority);
// Adds `order` to the draw order of every renderer in the tree under `root`.
void ShiftSortingOrder(engine::SceneObject& root, int order);

}  // namespace game
