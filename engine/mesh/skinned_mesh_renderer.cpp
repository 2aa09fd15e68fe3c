/*
 * Bends a rest mesh by its bones in two steps, each skipped when nothing it depends on has
 * changed. UpdatePose asks PoseChanged, which compares recorded versions and runs Prepare after a
 * setup or mesh change; Pose then fills boneMatrices_ and bounds_. UpdateSkin goes through that
 * first, and Skin writes world-space vertices into skinned_. Setters of the mesh, bones, bind
 * poses and weights only store and raise setupChanged_, so several in a row cost one Prepare.
 * skinnedSetup_ and skinnedPose_ remember which setupVersion_ and poseCount_ the vertices were
 * written from.
 */
#include "engine/mesh/skinned_mesh_renderer.h"

#include <algorithm>
#include <limits>

#include "engine/core/engine.h"
#include "engine/mesh/skinning_system.h"

namespace engine {
namespace {

// Recorded as the version of a bone that no longer exists, so its loss counts as one change and
// compares equal on later passes.
constexpr std::uint64_t kGone = std::numeric_limits<std::uint64_t>::max();

const std::vector<BoneWeight>& NoWeights() {
    static const std::vector<BoneWeight> none;
    return none;
}

}  // namespace

SkinnedMeshRenderer::SkinnedMeshRenderer() : skinned_(std::make_shared<Mesh>()) {
    skinned_->dynamic = true;
}

void SkinnedMeshRenderer::SetSharedMesh(std::shared_ptr<const Mesh> mesh) {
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

// Bone matrix times bind pose gives back this object's own matrix at binding time, so the body
// does not jump when bound. With the object at the origin and an unrotated, unscaled bone at (0,
// 2, 0), a rest vertex at (0, 3, 0) maps to (0, 1, 0) in bone space. A bone that is gone keeps its
// earlier matrix, or identity in a new slot.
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

const std::vector<BoneWeight>& SkinnedMeshRenderer::boneWeights() const {
    return boneWeights_ ? *boneWeights_ : NoWeights();
}

const std::vector<BoneWeight>& SkinnedMeshRenderer::blendWeights() const {
    return blend_ ? *blend_ : NoWeights();
}

void SkinnedMeshRenderer::SetBoneWeights(std::vector<BoneWeight> weights) {
    SetBoneWeights(std::make_shared<const std::vector<BoneWeight>>(std::move(weights)));
}

void SkinnedMeshRenderer::SetBoneWeights(std::shared_ptr<const std::vector<BoneWeight>> weights) {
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

Renderer::BoundsKey SkinnedMeshRenderer::boundsKey() const {
    // Once posed the bounds are the last pose pass's; before that the rest mesh's, placed.
    if (posedOnce_) {
        return {poseCount_, setupVersion_, this};
    }
    return {transform().version(), sharedMesh_ ? sharedMesh_->version() : 0, sharedMesh_.get()};
}

Bounds SkinnedMeshRenderer::worldBounds() const {
    if (posedOnce_) {
        return bounds_;
    }
    if (sharedMesh_) {
        return sharedMesh_->bounds.Transformed(transform().localToWorld());
    }
    return {transform().position(), Vec3{0.0f}};
}

bool SkinnedMeshRenderer::UpdatePose() {
    if (!PoseChanged()) {
        return false;
    }
    Pose();
    return true;
}

bool SkinnedMeshRenderer::UpdateSkin() {
    UpdatePose();
    // An earlier UpdatePose may already have refreshed the pose, so the counters decide, not the
    // result of the call above. If poseCount_ went from 4 to 6 since the last write, one Skin
    // catches up.
    if (!sharedMesh_ || skinnedPose_ == poseCount_) {
        return false;
    }
    Skin();
    return true;
}

bool SkinnedMeshRenderer::PoseChanged() {
    if (!sharedMesh_) {
        return false;
    }
    // Worked out before Prepare, which clears setupChanged_ and records the new mesh version;
    // afterwards the change would no longer show.
    bool changed = !posedOnce_ || setupChanged_ || sharedMesh_->version() != meshVersion_;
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
    ++setupVersion_;

    const int boneCount = static_cast<int>(bones_.size());
    boneVersions_.assign(bones_.size(), 0);
    // Pose skips bones that are gone, so one missing from the start leaves its vertices placed by
    // this object's matrix as it stood here.
    boneMatrices_.assign(bones_.size(), transform().localToWorld());
    // One missing bind pose rebinds every living bone, replacing matrices that were given.
    // BindToCurrentPose raises setupChanged_ again, which the end of this function clears.
    if (bindPoses_.size() < bones_.size()) {
        BindToCurrentPose();
    }

    const std::vector<BoneWeight>& given = boneWeights();
    std::vector<BoneWeight> blend(rest.vertices.size());
    boneBoxes_.assign(bones_.size(), Box{});
    rigidBox_ = Box{};
    const std::size_t weighted = std::min(given.size(), blend.size());
    for (std::size_t v = 0; v < rest.vertices.size(); ++v) {
        BoneWeight w = v < weighted ? given[v] : BoneWeight{};
        float sum = 0.0f;
        for (int k = 0; k < BoneWeight::kMaxBones; ++k) {
            // A slot that pulls nothing may keep naming its bone (baked records often carry
            // a second bone at weight 0), so clean weights stay equal to what was given.
            if (w.boneIndex[k] < 0 || w.boneIndex[k] >= boneCount) {
                // Skin passes over slots of weight 0, so this index is never looked up, even when
                // there are no bones at all.
                w.boneIndex[k] = 0;
                w.weight[k] = 0.0f;
            } else if (!(w.weight[k] > 0.0f)) {
                // The negated test also catches NaN, which would otherwise spread through the sum
                // to the whole vertex.
                w.weight[k] = 0.0f;
            }
            sum += w.weight[k];
        }
        const Vec3 p = rest.vertices[v];
        if (sum > 0.0f) {
            for (int k = 0; k < BoneWeight::kMaxBones; ++k) {
                // Weights 2 and 6 become 0.25 and 0.75. A sum of exactly 1 leaves the values
                // untouched, which lets the comparison with the given list succeed.
                w.weight[k] /= sum;
                if (w.weight[k] > 0.0f) {
                    Box& box = boneBoxes_[static_cast<std::size_t>(w.boneIndex[k])];
                    box.lo = glm::min(box.lo, p);
                    box.hi = glm::max(box.hi, p);
                }
            }
        } else {
            rigidBox_.lo = glm::min(rigidBox_.lo, p);
            rigidBox_.hi = glm::max(rigidBox_.hi, p);
        }
        blend[v] = w;
    }
    // Weights that were clean already stay one list, however many bodies share it.
    if (boneWeights_ && blend == given) {
        blend_ = boneWeights_;
    } else {
        // Also reached when the given list is shorter or longer than the vertex list, since
        // equality covers length.
        blend_ = std::make_shared<const std::vector<BoneWeight>>(std::move(blend));
    }
    setupChanged_ = false;
}

// Needs Prepare to have sized the matrices and boxes. Matrices are refreshed first because the
// bounds come from placing each bone's rest box with them.
void SkinnedMeshRenderer::Pose() {
    for (std::size_t b = 0; b < bones_.size(); ++b) {
        // A destroyed bone keeps pulling where it was last seen.
        if (const SceneObject* bone = bones_[b].get()) {
            boneMatrices_[b] = bone->transform().localToWorld() * bindPoses_[b];
        }
    }
    Vec3 lo{std::numeric_limits<float>::max()};
    Vec3 hi{std::numeric_limits<float>::lowest()};
    const auto add = [&lo, &hi](const Box& box, const Mat4& m) {
        // An empty box still holds its inverted float limits; transforming those corners would
        // ruin the union.
        if (!box.empty()) {
            const Bounds placed = Bounds::FromMinMax(box.lo, box.hi).Transformed(m);
            lo = glm::min(lo, placed.min());
            hi = glm::max(hi, placed.max());
        }
    };
    for (std::size_t b = 0; b < boneBoxes_.size(); ++b) {
        add(boneBoxes_[b], boneMatrices_[b]);
    }
    add(rigidBox_, transform().localToWorld());
    // With no vertices at all, lo stays above hi and the bounds shrink to a point at this object.
    bounds_ =
        lo.x <= hi.x ? Bounds::FromMinMax(lo, hi) : Bounds{transform().position(), Vec3{0.0f}};
    // The new count changes boundsKey, so the visibility pass judges the body again, and leaves
    // the CPU vertices marked as behind.
    ++poseCount_;
    posedOnce_ = true;
}

void SkinnedMeshRenderer::Skin() {
    const Mesh& rest = *sharedMesh_;
    Mesh& out = *skinned_;
    // Triangles, colours and the like do not depend on the pose, so they are copied once per
    // setup; other passes rewrite only positions and normals.
    if (out.vertices.size() != rest.vertices.size() || skinnedSetup_ != setupVersion_) {
        out.name = rest.name;
        out.triangles = rest.triangles;
        out.oneSided = rest.oneSided;
        out.uv = rest.uv;
        out.colors = rest.colors;
        out.vertices.resize(rest.vertices.size());
        out.normals.resize(rest.normals.size() == rest.vertices.size() ? rest.vertices.size() : 0);
        skinnedSetup_ = setupVersion_;
    }
    const Mat4& rigid = transform().localToWorld();
    const bool withNormals = !out.normals.empty();
    const std::vector<BoneWeight>& blend = *blend_;
    for (std::size_t v = 0; v < rest.vertices.size(); ++v) {
        const BoneWeight& w = blend[v];
        const Vec3 restPosition = rest.vertices[v];
        const Vec3 restNormal = withNormals ? rest.normals[v] : Vec3{0.0f};
        // Blending placed points rather than matrices: two bones cost two affine transforms.
        // Four-wide columns keep the arithmetic in vector registers.
        Vec4 p{0.0f};
        Vec4 n{0.0f};
        const auto pull = [&p, &n, restPosition, restNormal](const Mat4& m, float weight) {
            p += weight *
                 (m[0] * restPosition.x + m[1] * restPosition.y + m[2] * restPosition.z + m[3]);
            // Leaving out m[3] keeps translation off the normal, which is a direction.
            n += weight * (m[0] * restNormal.x + m[1] * restNormal.y + m[2] * restNormal.z);
        };
        // The exact comparison works because Prepare leaves weights that are either all 0 or sum
        // to about 1.
        if (w.weight[0] + w.weight[1] + w.weight[2] + w.weight[3] == 0.0f) {
            pull(rigid, 1.0f);
        } else {
            for (int k = 0; k < BoneWeight::kMaxBones; ++k) {
                if (w.weight[k] > 0.0f) {
                    pull(boneMatrices_[static_cast<std::size_t>(w.boneIndex[k])], w.weight[k]);
                }
            }
        }
        out.vertices[v] = Vec3{p};
        // Left unnormalised: drawing normalises per pixel anyway, and this is the hot loop.
        if (withNormals) {
            out.normals[v] = Vec3{n};
        }
    }
    out.bounds = bounds_;
    out.MarkChanged();
    skinnedPose_ = poseCount_;
}

}  // namespace engine
