/*
 * Checks rigging input, converts per-vertex records into fixed-size weights, and builds the bone
 * chain with its renderer. Rigging from records goes through MakeSetup and then joins the path
 * that takes a finished setup, so both build objects in the same place. Input is checked before
 * the first object is created, so a refusal there has nothing to undo. Only a bone template that
 * yields no object can fail later, and that path destroys the root. Weights are selected here but
 * not scaled to a sum of 1; the renderer does that when it prepares them.
 */
#include "engine/mesh/skinning.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "engine/core/log.h"

namespace engine::skinning {
namespace {

std::string MeshName(const Mesh& mesh) {
    return mesh.name.empty() ? std::string("(unnamed mesh)") : "\"" + mesh.name + "\"";
}

// The reason a record cannot bind vertex `v`, or nothing when it can.
std::optional<std::string> RecordProblem(const BoneWeightRecord& record, std::size_t v,
                                         std::size_t boneCount) {
    const auto fine = [&] {
        // The size comparison comes before the index check, so by the time a record is converted
        // each index is known to have a weight beside it. An index outside the chain is refused
        // even if its weight is zero.
        return !record.bonesIndexes.empty() &&
               record.bonesIndexes.size() == record.weights.size() &&
               std::all_of(record.bonesIndexes.begin(), record.bonesIndexes.end(), [&](int i) {
                   return i >= 0 && static_cast<std::size_t>(i) < boneCount;
               });
    };
    // Every vertex of every body is checked, so the message is only put together for a fault.
    if (fine()) {
        return std::nullopt;
    }
    const std::string where = "vertex " + std::to_string(v) + ": ";
    if (record.bonesIndexes.empty() || record.weights.empty()) {
        return where + "its weight record is empty";
    }
    if (record.bonesIndexes.size() != record.weights.size()) {
        return where + "its record has " + std::to_string(record.bonesIndexes.size()) +
               " bone indexes but " + std::to_string(record.weights.size()) + " weights";
    }
    for (int index : record.bonesIndexes) {
        if (index < 0 || static_cast<std::size_t>(index) >= boneCount) {
            return where + "bone index " + std::to_string(index) + " is not one of the " +
                   std::to_string(boneCount) + " bones";
        }
    }
    return std::nullopt;
}

std::optional<std::string> RecordsProblem(const Mesh& mesh, std::size_t boneCount,
                                          std::span<const BoneWeightRecord> records) {
    // Records map to vertices by position, so the first vertex left out has the number
    // records.size(): with 10 vertices and 8 records, the message names vertex 8. Surplus records
    // are ignored.
    if (records.size() < mesh.vertices.size()) {
        return "vertex " + std::to_string(records.size()) + ": no weight record (" +
               std::to_string(mesh.vertices.size()) + " vertices, " +
               std::to_string(records.size()) + " records)";
    }
    for (std::size_t v = 0; v < mesh.vertices.size(); ++v) {
        if (auto problem = RecordProblem(records[v], v, boneCount)) {
            return problem;
        }
    }
    return std::nullopt;
}

// A shared setup was checked when it was made, but perhaps for a longer chain than this one.
std::optional<std::string> SetupProblem(const Mesh& mesh, const std::vector<BoneWeight>& weights,
                                        std::size_t boneCount) {
    if (boneCount == 0) {
        return std::string("no bone positions");
    }
    if (weights.size() < mesh.vertices.size()) {
        return std::to_string(mesh.vertices.size()) + " vertices but " +
               std::to_string(weights.size()) + " weights";
    }
    for (std::size_t v = 0; v < mesh.vertices.size(); ++v) {
        for (int k = 0; k < BoneWeight::kMaxBones; ++k) {
            const int index = weights[v].boneIndex[k];
            // Only slots that pull are checked, since an unused slot's index never selects a
            // matrix.
            if (weights[v].weight[k] > 0.0f &&
                (index < 0 || static_cast<std::size_t>(index) >= boneCount)) {
                return "vertex " + std::to_string(v) + ": bone index " + std::to_string(index) +
                       " is not one of the " + std::to_string(boneCount) + " bones";
            }
        }
    }
    return std::nullopt;
}

// The heaviest kMaxBones entries, heaviest first and equal weights in record order, kept by
// insertion into the few slots: no allocation for each of a body's thousands of vertices.
BoneWeight ToBoneWeight(const BoneWeightRecord& record) {
    // Holds record positions, not bone indexes. For weights 0.1, 0.5, 0.2, 0.5, 0.3 it grows to 1,
    // 3, 2, 0 after four entries; the fifth then goes in at slot 2, giving 1, 3, 4, 2 and pushing
    // out the 0.1.
    std::array<std::size_t, BoneWeight::kMaxBones> order{};
    std::size_t used = 0;
    for (std::size_t i = 0; i < record.weights.size(); ++i) {
        std::size_t at = used;
        // The strict comparison is what keeps equal weights in record order: a later equal entry
        // stops behind the earlier one.
        while (at > 0 && record.weights[i] > record.weights[order[at - 1]]) {
            --at;
        }
        // The slots are full and this entry is no heavier than the lightest one kept.
        if (at == BoneWeight::kMaxBones) {
            continue;
        }
        used = std::min<std::size_t>(used + 1, BoneWeight::kMaxBones);
        // Shifts from the back so that no entry is overwritten before it has been moved; when the
        // slots are full, the last one falls out.
        for (std::size_t k = used - 1; k > at; --k) {
            order[k] = order[k - 1];
        }
        order[at] = i;
    }
    BoneWeight w;
    for (std::size_t k = 0; k < used; ++k) {
        w.boneIndex[k] = record.bonesIndexes[order[k]];
        // With 0.0f as the first argument, std::max returns zero for NaN as well as for negative
        // weights.
        w.weight[k] = std::max(0.0f, record.weights[order[k]]);
    }
    return w;
}

void Refuse(const Mesh& mesh, const std::string& reason) {
    Log::Error("skinning: cannot rig mesh " + MeshName(mesh) + ": " + reason);
}

}  // namespace

RigSetup MakeSetup(const Mesh& mesh, std::size_t boneCount,
                   std::span<const BoneWeightRecord> records) {
    if (boneCount == 0) {
        Refuse(mesh, "no bone positions");
        return {};
    }
    if (auto problem = RecordsProblem(mesh, boneCount, records)) {
        Refuse(mesh, *problem);
        return {};
    }
    auto weights = std::make_shared<std::vector<BoneWeight>>();
    weights->reserve(mesh.vertices.size());
    for (std::size_t v = 0; v < mesh.vertices.size(); ++v) {
        weights->push_back(ToBoneWeight(records[v]));
    }
    return {mesh.Clone(), std::move(weights)};
}

SkinnedMeshRenderer* Rig(Engine& engine, const Mesh& mesh, std::span<const Vec3> bonePositions,
                         std::span<const BoneWeightRecord> records,
                         const ObjectTemplate& boneTemplate) {
    const RigSetup setup = MakeSetup(mesh, bonePositions.size(), records);
    // An empty setup means MakeSetup has already logged the reason, so null is returned without a
    // second message.
    return setup ? Rig(engine, setup, bonePositions, boneTemplate) : nullptr;
}

SkinnedMeshRenderer* Rig(Engine& engine, const RigSetup& setup, std::span<const Vec3> bonePositions,
                         const ObjectTemplate& boneTemplate) {
    if (!setup) {
        Log::Error("skinning: cannot rig an empty setup");
        return nullptr;
    }
    const Mesh& mesh = *setup.mesh;
    // The chain length isn't stored in a setup, so the weights are checked against the number of
    // bones given this time.
    if (auto problem = SetupProblem(mesh, *setup.weights, bonePositions.size())) {
        Refuse(mesh, *problem);
        return nullptr;
    }
    SceneObject* root = engine.CreateObject(mesh.name.empty() ? "Skinned Mesh" : mesh.name);
    std::vector<Ref<SceneObject>> bones;
    bones.reserve(bonePositions.size());
    Transform* parent = &root->transform();
    for (std::size_t i = 0; i < bonePositions.size(); ++i) {
        SceneObject* bone = boneTemplate ? engine.Instantiate(boneTemplate, bonePositions[i],
                                                              IdentityQuat(), parent)
                                         : engine.CreateObject("Bone " + std::to_string(i), parent);
        if (!bone) {
            // The bones made so far hang below the root, so the partial chain is given up through
            // it.
            engine.Destroy(root);
            Refuse(mesh, "the bone template made no object for bone " + std::to_string(i));
            return nullptr;
        }
        // Sets the pose for both kinds of bone: CreateObject is given no position, and binding
        // below reads the bones where they stand.
        bone->transform().SetPositionAndRotation(bonePositions[i], IdentityQuat());
        bones.push_back(bone->ref());
        parent = &bone->transform();
    }

    auto* renderer = root->AddComponent<SkinnedMeshRenderer>();
    renderer->SetSharedMesh(setup.mesh);
    // Read before the list is moved away on the next line. The list can't be empty, as
    // SetupProblem refuses a chain of zero bones.
    renderer->SetRootBone(bones.front().get());
    renderer->SetBones(std::move(bones));
    // Needs the bones set and standing in their final places, since it derives one bind pose from
    // each bone's current transform.
    renderer->BindToCurrentPose();
    renderer->SetBoneWeights(setup.weights);
    return renderer;
}

}  // namespace engine::skinning
