#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "engine/mesh/bone_weight.h"
#include "engine/mesh/renderer.h"

namespace engine {

// A mesh bent by a chain (or any set) of bones.
//
// A vertex is placed by its bones as bone world matrix x bind pose x rest position, blended by
// its weights. Bind poses map the rest mesh (in this object's space at binding time) into each
// bone's space; a vertex with no weight rides with this object.
//
// Each frame in which a bone moved, the pose pass refreshes the skin matrices (one per bone) and
// the world bounds, which it takes from the bones: every bone carries the box of the rest
// vertices it pulls, and a blended vertex lies between the places its bones would put it, so the
// union of the bones' placed boxes holds the whole body. Writing the vertices themselves is a
// separate, much dearer step: the window does it on the GPU from the skin matrices; `UpdateSkin`
// does it on the CPU for tests, tools and drivers without GPU skinning.
class SkinnedMeshRenderer : public Renderer {
  public:
    SkinnedMeshRenderer();

    // The rest mesh. Never written through the renderer, so bodies of one shape may share it.
    const std::shared_ptr<const Mesh>& sharedMesh() const { return sharedMesh_; }
    void SetSharedMesh(std::shared_ptr<const Mesh> mesh);
    const std::vector<Ref<SceneObject>>& bones() const { return bones_; }
    void SetBones(std::vector<Ref<SceneObject>> bones);
    const std::vector<Mat4>& bindPoses() const { return bindPoses_; }
    void SetBindPoses(std::vector<Mat4> bindPoses);
    // Binds the rest mesh to the bones where they stand now.
    void BindToCurrentPose();
    // One entry per vertex of the rest mesh; missing entries leave their vertices rigid.
    const std::vector<BoneWeight>& boneWeights() const;
    void SetBoneWeights(std::vector<BoneWeight> weights);
    // The same, shared with other bodies bound alike.
    void SetBoneWeights(std::shared_ptr<const std::vector<BoneWeight>> weights);
    SceneObject* rootBone() const { return rootBone_.get(); }
    void SetRootBone(SceneObject* bone);

    // Refreshes the skin matrices and bounds if a bone, this object or the setup changed since
    // the last pass; true if it did.
    bool UpdatePose();
    // Per bone: rest mesh to world as of the last pose pass.
    const std::vector<Mat4>& skinMatrices() const { return boneMatrices_; }
    // Weights cleaned for skinning, one per rest vertex: indexes checked, sums of 1, or all
    // zero for a rigid vertex (which follows this object's matrix). The very list given to
    // SetBoneWeights when it needed no cleaning.
    const std::vector<BoneWeight>& blendWeights() const;
    // The same list as shared, so bodies bound alike can be told apart from the rest; null
    // before the first pose pass.
    const std::shared_ptr<const std::vector<BoneWeight>>& sharedBlendWeights() const {
        return blend_;
    }
    // Bumped whenever the rest mesh or the cleaned weights change.
    std::uint64_t setupVersion() const { return setupVersion_; }

    // The body as last skinned on the CPU, in world space. Its normals are blended but not
    // renormalised.
    const std::shared_ptr<Mesh>& skinnedMesh() const { return skinned_; }
    // Poses and writes the vertices on the CPU if anything moved since they were last written;
    // true if it did.
    bool UpdateSkin();

    Bounds worldBounds() const override;
    BoundsKey boundsKey() const override;
    const Mesh* drawMesh() const override { return skinned_.get(); }
    Mat4 drawMatrix() const override { return Mat4{1.0f}; }

    void OnEnable() override;
    void OnDisable() override;

  private:
    bool PoseChanged();
    void Prepare();
    void Pose();
    void Skin();

    std::shared_ptr<const Mesh> sharedMesh_;
    std::vector<Ref<SceneObject>> bones_;
    std::vector<Mat4> bindPoses_;
    std::shared_ptr<const std::vector<BoneWeight>> boneWeights_;
    Ref<SceneObject> rootBone_;

    std::shared_ptr<Mesh> skinned_;
    std::shared_ptr<const std::vector<BoneWeight>> blend_;
    std::vector<Mat4> boneMatrices_;
    // A rest-space box; lo above hi on some axis when it holds nothing.
    struct Box {
        Vec3 lo{std::numeric_limits<float>::max()};
        Vec3 hi{std::numeric_limits<float>::lowest()};
        bool empty() const { return lo.x > hi.x; }
    };
    // Per bone, the box of the rest vertices it pulls; then the box of the rigid vertices.
    std::vector<Box> boneBoxes_;
    Box rigidBox_;
    Bounds bounds_;
    std::vector<std::uint64_t> boneVersions_;
    std::uint64_t meshVersion_ = 0;
    std::uint64_t ownVersion_ = 0;
    std::uint64_t setupVersion_ = 0;
    std::uint64_t poseCount_ = 0;     // pose passes that changed something
    std::uint64_t skinnedPose_ = 0;   // the pose the CPU vertices were written for
    std::uint64_t skinnedSetup_ = 0;  // the setup they were written with
    bool setupChanged_ = true;
    bool posedOnce_ = false;
};

}  // namespace engine
