/*
 * Turns a path-bent mesh into a skinned body in timed stages. Rig first has Lengthen extend the
 * template path, then rebuilds the body along it and finally calls Skin, with a pause before and
 * after the rebuild. The order matters: Skin copies the rebuilt mesh and puts bones on the points
 * of that same longer path. Skin ends by giving the bones, path and head to a Test, which
 * `rigged_` then refers to.
 */
#include "game/prototypes/runtime_rigging_example.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/mesh/skinned_mesh_renderer.h"
#include "engine/spline/path_follower.h"
#include "game/construction/skinning_vertex_data.h"
#include "game/prototypes/test.h"

namespace game {
namespace {

// Children before parents, the way the generator detaches a chain.
void DetachDescendants(engine::Transform& parent,
                       std::vector<engine::Ref<engine::SceneObject>>& out) {
    // Walks a copy of the list, since detaching a child inside the loop changes the parent's own
    // children.
    const std::vector<engine::Transform*> children = parent.children();
    for (engine::Transform* child : children) {
        // Going deeper first means a chain A, B, C below the parent is listed as C, B, A.
        DetachDescendants(*child, out);
        child->SetParent(nullptr, true);
        out.push_back(child->object().ref());
    }
}

}  // namespace

std::vector<engine::BoneWeightRecord> RuntimeRiggingExample::Weigh(
    std::span<const engine::Vec3> vertices, std::span<const engine::Vec3> bones) {
    const std::vector<SkinningVertexData> weighed =
        WeighVertices(vertices, bones, kMaxBones, kSpread, engine::Vec3{0.0f}, kSpreadPower);
    std::vector<engine::BoneWeightRecord> records(weighed.size());
    for (std::size_t i = 0; i < weighed.size(); ++i) {
        records[i].bonesIndexes = weighed[i].bonesIndexes;
        records[i].weights = weighed[i].weights;
    }
    return records;
}

void RuntimeRiggingExample::Start() {
    StartSequence(Rig());
}

engine::Sequence RuntimeRiggingExample::Rig() {
    if (!computer || !body || !meshFilter || !targetPath || !head) {
        engine::Log::Error(
            "RuntimeRiggingExample: a path, the body, its renderer or the head is missing");
        co_return;
    }
    Lengthen();
    const engine::WaitForSeconds settle{0.1};
    co_await settle;

    // Looked up again because the body may have been destroyed during the wait.
    if (engine::PathMesh* b = body.get()) {
        b->Rebuild();
    }
    co_await settle;

    Skin();
}

void RuntimeRiggingExample::Lengthen() {
    engine::PathSpline* path = computer.get();
    const double before = path->CalculateLength();
    for (int i = 0; i < pointsToAdd; ++i) {
        // Each new point starts from the current last one, so they line up one unit apart: from z
        // 4, three added points lie at z 5, 6 and 7.
        engine::SplinePoint next = path->GetPoint(path->pointCount() - 1, engine::Space::World);
        next.position.z += 1.0f;
        // Written back in world space too, so a template path placed anywhere grows straight.
        path->AppendPoint(next);
        path->SetPoint(path->pointCount() - 1, next, engine::Space::World);
    }
    path->RebuildImmediate();
    const double after = path->CalculateLength();
    // The tail piece and the start of the body keep their world length on the longer path.
    if (after > 0.0 && body->channelCount() >= 2) {
        // Clips are fractions of the path, so they shrink as it grows: from length 10 to 12.5 the
        // scale is 0.8, and a clip at 0.4 becomes 0.32, still 4 units along.
        const double scale = before / after;
        engine::PathMeshChannel& start = body->GetChannel(0);
        start.SetClipStart(start.clipStart() * scale);
        engine::PathMeshChannel& end = body->GetChannel(1);
        end.SetClipEnd(end.clipEnd() * scale);
    }
}

void RuntimeRiggingExample::Skin() {
    engine::MeshRenderer* renderer = meshFilter.get();
    engine::PathSpline* path = computer.get();
    if (!renderer || !renderer->mesh || !path || !targetPath) {
        return;
    }
    // The body is rigged where it lies in the world, as the bones are placed.
    mesh = renderer->mesh->Clone();
    mesh->dynamic = true;
    const engine::Transform& placed = renderer->transform();
    for (engine::Vec3& v : mesh->vertices) {
        v = placed.TransformPoint(v);
    }
    for (engine::Vec3& n : mesh->normals) {
        n = glm::normalize(placed.TransformDirection(n));
    }
    // The vertices have just moved to world space, so the copied bounds no longer fit them.
    mesh->RecalculateBounds();
    bones.clear();
    // Bones run from the path's end to its start, each one unit below its point: with 4 points,
    // bone 0 lies under point 3 and bone 3 under point 0. The weights refer to bones by this
    // order.
    for (int i = path->pointCount() - 1; i >= 0; --i) {
        bones.push_back(path->GetPoint(i, engine::Space::World).position - engine::Vec3{0, 1, 0});
    }
    const std::vector<engine::BoneWeightRecord> records = Weigh(mesh->vertices, bones);
    engine::SkinnedMeshRenderer* skinned =
        engine::skinning::Rig(engine(), *mesh, bones, records, engine::ObjectTemplate{});
    if (!skinned) {
        return;
    }
    skinned->SetSharedMaterial(renderer->sharedMaterial());
    engine::SceneObject& result = skinned->object();
    result.SetName("RiggedBody");
    auto* test = result.AddComponent<Test>();
    DetachDescendants(result.transform(), test->bones);
    test->path = targetPath;
    test->speed = speed;
    test->divider = divider;
    engine::SceneObject* clone =
        engine().Instantiate(head, targetPath->transform().position(), engine::IdentityQuat());
    // Init comes after the bones, path, speed and divider are set, so it can read them. It
    // receives null when no head could be built or the head has no follower.
    test->Init(clone ? clone->GetComponent<engine::PathFollower>() : nullptr);
    rigged_ = test->refAs<Test>();
}

}  // namespace game
