#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/spline/path_follower.h"
#include "engine/spline/path_mesh.h"
#include "engine/spline/path_spline.h"

namespace game {

// Slides a path mesh and a follower along their path while A or D is held, and wiggles the first
// three points of `starightPath` when S is pressed.
class SineWave : public engine::Component {
  public:
    engine::Ref<engine::PathMesh> mesh;
    engine::Ref<engine::PathFollower> follwer;
    engine::Ref<engine::PathSpline> starightPath;
    engine::Ref<engine::PathSpline> zigzagPath;
    double value = 0.0;
    double totalLength = 0.0;
    double starigPathLength = 0.0;

    static constexpr double kStep = 0.005;

    void Start() override;
    void Update() override;
    // Swings control point `piontIndex` of `starightPath` by `multi` along x and back, twice.
    void AnimatePoint(int piontIndex, float multi);
};

}  // namespace game
