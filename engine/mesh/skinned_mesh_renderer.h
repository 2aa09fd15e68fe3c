#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "engine/mesh/bone_weight.h"
#include "engine/mesh/renderer.h"

namespace engine {

// A mesh bent by a chain (or any set) of bones. Each frame in which a bone moved, the skinning
// pass writes the body into a world-space mesh, so drawing uses the identity matrix and the
// bounds follow the body wherever its bones take it; headless runs skin too, for visibility.
//
// A vertex is placed by its bones as bone world matrix x bind pose x rest position, blended by
// its weights. Bind poses map the rest mesh (in this object's space at binding time) into each
// bone's space; a vertex with no weight rides with this object.
class SkinnedMeshRenderer : public Renderer {
  public:
    SkinnedMeshRenderer();

    // The rest mesh.
    const std::shared_ptr<Mesh>& sharedMesh() const { return sharedMesh_; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh);
    const std::vector<Ref<SceneObject>>& bones() const { return bones_; }
    void SetBones(std::vector<Ref<SceneObject>> bones);
    const std::vector<Mat4>& bindPoses() const { return bindPoses_; }
    void SetBindPoses(std::vector<Mat4> bindPoses);
    // Binds the rest mesh to the bones where they stand now.
    void BindToCurrentPose();
    // One entry per vertex of the rest mesh; missing entries leave their vertices rigid.
    const std::vector<BoneWeight>& boneWeights() const { return boneWeights_; }
    void SetBoneWeights(std::vector<BoneWeight> weights);
    SceneObject* rootBone() const { return rootBone_.get(); }
    void SetRootBone(SceneObject* bone);

    // The body as last skinned, in world space. Its normals are blended but not renormalised.
    const std::shared_ptr<Mesh>& skinnedMesh() const { return skinned_; }
    // Skins now if a bone, this object or the setup changed since the last pass; true if it did.
    bool UpdateSkin();

    Bounds worldBounds() const override;
    const Mesh* drawMesh() const override { return skinned_.get(); }
    Mat4 drawMatrix() const override { return Mat4{1.0f}; }

    void OnEnable() override;
    void OnDisable() override;

  private:
    bool NeedsSkin();
    void Prepare();
    void Skin();

    std::shared_ptr<Mesh> sharedMesh_;
    std::vector<Ref<SceneObject>> bones_;
    std::vector<Mat4> bindPoses_;
    std::vector<BoneWeight> boneWeights_;
    Ref<SceneObject> rootBone_;

    std::shared_ptr<Mesh> skinned_;
    // Weights cleaned for the pass: indexes checked, sums of 1, or all zero for a rigid vertex.
    std::vector<BoneWeight> blend_;
    std::vector<Mat4> boneMatrices_;
    std::vector<std::uint64_t> boneVersions_;
    std::uint64_t meshVersion_ = 0;
    std::uint64_t ownVersion_ = 0;
    bool setupChanged_ = true;
    bool skinnedOnce_ = false;
};

}  // namespace engine
