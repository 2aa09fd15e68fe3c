#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/core/engine.h"
#include "engine/mesh/mesh.h"
#include "engine/mesh/skinned_mesh_renderer.h"

namespace engine {

// The bones that move one vertex, nearest first, and how much each pulls.
struct BoneWeightRecord {
    std::vector<int> bonesIndexes;
    std::vector<float> weights;
};

namespace skinning {

// What a rig binds that does not depend on where the body lies: the rest mesh and one weight per
// vertex. Bodies rigged alike may share one, so a board of like bodies holds a single copy.
struct RigSetup {
    std::shared_ptr<const Mesh> mesh;
    std::shared_ptr<const std::vector<BoneWeight>> weights;

    explicit operator bool() const { return mesh && weights; }
};

// A copy of `mesh` and the weights of `records` for a chain of `boneCount` bones, checked as Rig
// checks them; empty, with the error in the log, when Rig would refuse them.
RigSetup MakeSetup(const Mesh& mesh, std::size_t boneCount,
                   std::span<const BoneWeightRecord> records);

// Rig, binding `setup` itself rather than a copy. An empty setup, or one whose weights are too
// few or name a bone past the chain, is refused likewise.
SkinnedMeshRenderer* Rig(Engine& engine, const RigSetup& setup, std::span<const Vec3> bonePositions,
                         const ObjectTemplate& boneTemplate);

// Binds a copy of `mesh` to a new chain of bones and returns the renderer of a new parentless
// object holding it. Bone i is an instance of `boneTemplate` (a plain object when the template
// is empty) at `bonePositions[i]` with no rotation; bone 0 is the only child of the new object
// and bone i the only child of bone i - 1; vertex v is bound to the bones and weights of
// `records[v]` (the four heaviest when it names more); the root bone is bone 0. The mesh is bound
// where it lies, in world space.
//
// Needs one non-empty record per vertex, with as many weights as bone indexes and every index
// naming a bone. Anything else is refused: an error in the log, no object, a null result.
SkinnedMeshRenderer* Rig(Engine& engine, const Mesh& mesh, std::span<const Vec3> bonePositions,
                         std::span<const BoneWeightRecord> records,
                         const ObjectTemplate& boneTemplate);

}  // namespace skinning
}  // namespace engine
