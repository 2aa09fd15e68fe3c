#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "engine/mesh/mesh.h"
#include "engine/mesh/renderer.h"
#include "engine/mesh/skinning.h"
#include "engine/spline/path_mesh.h"
#include "engine/spline/path_spline.h"

namespace game {

class Test;

// Rigs a body to bones while the game runs and hands it to a Test: it lengthens the template
// path `computer`, rebuilds the body bent along it, puts one bone on every control point,
// weighs every vertex against them, skins a copy of the body to plain bones and lays the result
// on `targetPath` with a clone of `head`.
class RuntimeRiggingExample : public engine::Component {
  public:
    // Builds the head to clone; its root carries a path follower.
    engine::ObjectTemplate head;
    // The renderer drawing the body's generated mesh; its material is reused.
    engine::Ref<engine::MeshRenderer> meshFilter;
    engine::Ref<engine::PathSpline> computer;
    engine::Ref<engine::PathSpline> targetPath;
    // Bent along `computer`; channel 0 ends at the path's end and channel 1 starts at its start.
    engine::Ref<engine::PathMesh> body;
    float speed = 0.2f;
    float divider = 5.0f;
    int pointsToAdd = 0;

    // The weighting used here: no offset, at most 2 bones, spread 0.7, spread power 0.3.
    static constexpr int kMaxBones = 2;
    static constexpr float kSpread = 0.7f;
    static constexpr float kSpreadPower = 0.3f;
    static std::vector<engine::BoneWeightRecord> Weigh(std::span<const engine::Vec3> vertices,
                                                       std::span<const engine::Vec3> bones);

    void Start() override;
    engine::Sequence Rig();

    // The Test made for the rigged body, once there is one.
    Test* rigged() const { return rigged_.get(); }

  private:
    void Lengthen();
    void Skin();

    std::shared_ptr<engine::Mesh> mesh;
    std::vector<engine::Vec3> bones;
    engine::Ref<Test> rigged_;
};

}  // namespace game
