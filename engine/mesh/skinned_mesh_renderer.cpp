#include "engine/mesh/skinned_mesh_renderer.h"

#include <algorithm>
#include <limits>

#include "engine/core/engine.h"
#include "engine/mesh/skinning_system.h"

namespace engine {
namespace {

constexpr std::uint64_t kGone = std::numeric_limits<std::uint64_t>::max();

}  // namespace

SkinnedMeshRenderer::SkinnedMeshRenderer() : skinned_(std::make_shared<Mesh>()) {
    skinned_->dynamic = true;
}

void SkinnedMeshRenderer::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
    sharedMesh_ = std::move(mesh);
    setupChanged_ = true;
}

void SkinnedMeshRenderer::SetBones(std::vector<Ref<SceneObject>> bones) {
    bones_ = std::move(bones);
    setupChanged_ = true;
}

void SkinnedMeshRenderer::SetBindPoses(std::vector<Mat4> bindPoses) {
    bindPoses_ = std::move(bindPoses);
    setupChanged_ = true;
}

void SkinnedMeshRenderer::BindToCurrentPose() {
    const Mat4& meshToWorld = transform().localToWorld();
    bindPoses_.resize(bones_.size(), Mat4{1.0f});
    for (std::size_t b = 0; b < bones_.size(); ++b) {
        if (SceneObject* bone = bones_[b].get()) {
            bindPoses_[b] = bone->transform().worldToLocal() * meshToWorld;
        }
    }
    setupChanged_ = true;
}

void SkinnedMeshRenderer::SetBoneWeights(std::vector<BoneWeight> weights) {
    boneWeights_ = std::move(weights);
    setupChanged_ = true;
}

void SkinnedMeshRenderer::SetRootBone(SceneObject* bone) {
    rootBone_ = bone ? bone->ref() : Ref<SceneObject>{};
}

void SkinnedMeshRenderer::OnEnable() {
    engine().System<SkinningSystem>().Register(*this);
}

void SkinnedMeshRenderer::OnDisable() {
    if (auto* system = engine().FindSystem<SkinningSystem>()) {
        system->Unregister(*this);
    }
    Renderer::OnDisable();
}

Bounds SkinnedMeshRenderer::worldBounds() const {
    if (skinnedOnce_) {
        return skinned_->bounds;
    }
    if (sharedMesh_) {
        return sharedMesh_->bounds.Transformed(transform().localToWorld());
    }
    return {transform().position(), Vec3{0.0f}};
}

bool SkinnedMeshRenderer::UpdateSkin() {
    if (!NeedsSkin()) {
        return false;
    }
    Skin();
    return true;
}

bool SkinnedMeshRenderer::NeedsSkin() {
    if (!sharedMesh_) {
        return false;
    }
    bool changed = !skinnedOnce_ || setupChanged_ || sharedMesh_->version() != meshVersion_;
    if (setupChanged_ || sharedMesh_->version() != meshVersion_) {
        Prepare();
    }
    const std::uint64_t own = transform().version();
    if (own != ownVersion_) {
        ownVersion_ = own;
        changed = true;
    }
    // Walk every bone even after a hit so the recorded versions are all current.
    for (std::size_t b = 0; b < bones_.size(); ++b) {
        const SceneObject* bone = bones_[b].get();
        const std::uint64_t version = bone ? bone->transform().version() : kGone;
        if (version != boneVersions_[b]) {
            boneVersions_[b] = version;
            changed = true;
        }
    }
    return changed;
}

void SkinnedMeshRenderer::Prepare() {
    const Mesh& rest = *sharedMesh_;
    meshVersion_ = rest.version();

    Mesh& out = *skinned_;
    out.name = rest.name;
    out.triangles = rest.triangles;
    out.uv = rest.uv;
    out.colors = rest.colors;
    out.vertices.resize(rest.vertices.size());
    out.normals.resize(rest.normals.size() == rest.vertices.size() ? rest.vertices.size() : 0);

    const int boneCount = static_cast<int>(bones_.size());
    boneVersions_.assign(bones_.size(), 0);
    boneMatrices_.assign(bones_.size(), transform().localToWorld());
    if (bindPoses_.size() < bones_.size()) {
        BindToCurrentPose();
    }

    blend_.assign(rest.vertices.size(), BoneWeight{});
    const std::size_t weighted = std::min(boneWeights_.size(), blend_.size());
    for (std::size_t v = 0; v < weighted; ++v) {
        BoneWeight w = boneWeights_[v];
        float sum = 0.0f;
        for (int k = 0; k < BoneWeight::kMaxBones; ++k) {
            const bool usable =
                w.boneIndex[k] >= 0 && w.boneIndex[k] < boneCount && w.weight[k] > 0.0f;
            if (!usable) {
                w.boneIndex[k] = 0;
                w.weight[k] = 0.0f;
            }
            sum += w.weight[k];
        }
        if (sum > 0.0f) {
            for (float& weight : w.weight) {
                weight /= sum;
            }
        }
        blend_[v] = w;
    }
    setupChanged_ = false;
}

void SkinnedMeshRenderer::Skin() {
    const Mesh& rest = *sharedMesh_;
    Mesh& out = *skinned_;
    for (std::size_t b = 0; b < bones_.size(); ++b) {
        // A destroyed bone keeps pulling where it was last seen.
        if (const SceneObject* bone = bones_[b].get()) {
            boneMatrices_[b] = bone->transform().localToWorld() * bindPoses_[b];
        }
    }
    const Mat4& rigid = transform().localToWorld();
    const bool withNormals = !out.normals.empty();
    Vec3 lo{std::numeric_limits<float>::max()};
    Vec3 hi{std::numeric_limits<float>::lowest()};
    for (std::size_t v = 0; v < rest.vertices.size(); ++v) {
        const BoneWeight& w = blend_[v];
        const Vec3 restPosition = rest.vertices[v];
        const Vec3 restNormal = withNormals ? rest.normals[v] : Vec3{0.0f};
        // Blending placed points rather than matrices: two bones cost two affine transforms.
        // Four-wide columns keep the arithmetic in vector registers.
        Vec4 p{0.0f};
        Vec4 n{0.0f};
        const auto pull = [&p, &n, restPosition, restNormal](const Mat4& m, float weight) {
            p += weight *
                 (m[0] * restPosition.x + m[1] * restPosition.y + m[2] * restPosition.z + m[3]);
            n += weight * (m[0] * restNormal.x + m[1] * restNormal.y + m[2] * restNormal.z);
        };
        if (w.weight[0] + w.weight[1] + w.weight[2] + w.weight[3] == 0.0f) {
            pull(rigid, 1.0f);
        } else {
            for (int k = 0; k < BoneWeight::kMaxBones; ++k) {
                if (w.weight[k] > 0.0f) {
                    pull(boneMatrices_[static_cast<std::size_t>(w.boneIndex[k])], w.weight[k]);
                }
            }
        }
        const Vec3 placed{p};
        out.vertices[v] = placed;
        lo = glm::min(lo, placed);
        hi = glm::max(hi, placed);
        // Left unnormalised: drawing normalises per pixel anyway, and this is the hot loop.
        if (withNormals) {
            out.normals[v] = Vec3{n};
        }
    }
    out.bounds = rest.vertices.empty() ? Bounds{transform().position(), Vec3{0.0f}}
                                       : Bounds::FromMinMax(lo, hi);
    out.MarkChanged();
    skinnedOnce_ = true;
}

}  // namespace engine
