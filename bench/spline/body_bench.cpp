// A long snake body: bending the body mesh along its 35-segment mesh path, then skinning the
// bent mesh on 35 bones as they slide.
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/mesh/skinning.h"
#include "engine/mesh/skinning_system.h"
#include "engine/spline/path_mesh.h"
#include "engine/spline/path_spline.h"

namespace {

constexpr int kSegments = 35;
constexpr int kRings = 6;
constexpr int kSides = 14;  // 35 x 6 x 14 = 2,940 vertices

// One body piece along +z: rings of vertices around the axis.
std::shared_ptr<engine::Mesh> TubePiece() {
    auto mesh = std::make_shared<engine::Mesh>();
    for (int r = 0; r < kRings; ++r) {
        const float z = -0.5f + static_cast<float>(r) / (kRings - 1);
        for (int s = 0; s < kSides; ++s) {
            const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(s) / kSides;
            mesh->vertices.push_back({0.4f * std::cos(a), 0.4f * std::sin(a), z});
            mesh->normals.push_back({std::cos(a), std::sin(a), 0.0f});
            mesh->uv.push_back({static_cast<float>(s) / kSides, static_cast<float>(r) / kRings});
        }
    }
    for (int r = 0; r + 1 < kRings; ++r) {
        for (int s = 0; s < kSides; ++s) {
            const auto a = static_cast<std::uint32_t>(r * kSides + s);
            const auto b = static_cast<std::uint32_t>(r * kSides + (s + 1) % kSides);
            mesh->triangles.insert(mesh->triangles.end(),
                                   {a, b, b + kSides, a, b + kSides, a + kSides});
        }
    }
    return mesh;
}

struct Body {
    engine::PathSpline* path = nullptr;
    engine::PathMesh* mesh = nullptr;
};

Body StraightBody(engine::Engine& e) {
    Body body;
    body.path = e.CreateObject("mesh path")->AddComponent<engine::PathSpline>();
    std::vector<engine::SplinePoint> points;
    for (int i = 0; i <= kSegments; ++i) {
        points.push_back(engine::SplinePoint::At({0.0f, 0.0f, static_cast<float>(i)}));
    }
    body.path->SetPoints(points);
    body.mesh = e.CreateObject("path mesh")->AddComponent<engine::PathMesh>();
    body.mesh->SetSpline(body.path);
    body.mesh->GetChannel(0).AddMesh(TubePiece());
    body.mesh->RebuildImmediate();
    return body;
}

void BM_BendThirtyFiveSegmentBody(benchmark::State& state) {
    engine::Engine e;
    const Body body = StraightBody(e);
    for (auto _ : state) {
        body.mesh->RebuildImmediate();
        benchmark::DoNotOptimize(body.mesh->mesh()->vertices.data());
    }
    state.counters["vertices"] = static_cast<double>(body.mesh->mesh()->vertices.size());
}
BENCHMARK(BM_BendThirtyFiveSegmentBody);

// Each vertex on its nearest bone and the next, as the stored weights have it.
std::vector<engine::BoneWeightRecord> NearestTwoBones(const engine::Mesh& mesh, int bones) {
    std::vector<engine::BoneWeightRecord> records;
    for (const engine::Vec3& v : mesh.vertices) {
        const int nearest = std::clamp(static_cast<int>(std::lround(v.z)), 0, bones - 1);
        const int next = std::min(nearest + 1, bones - 1);
        records.push_back({{nearest, next}, {0.75f, 0.25f}});
    }
    return records;
}

void BM_SkinThirtyFiveBoneBody(benchmark::State& state) {
    engine::Engine e;
    const Body body = StraightBody(e);
    const engine::Mesh& bent = *body.mesh->mesh();
    std::vector<engine::Vec3> bonePositions;
    for (int i = 0; i < kSegments; ++i) {
        bonePositions.push_back({0.0f, 0.0f, static_cast<float>(i)});
    }
    engine::SkinnedMeshRenderer* rig = engine::skinning::Rig(
        e, bent, bonePositions, NearestTwoBones(bent, kSegments), engine::ObjectTemplate{});
    std::vector<engine::Transform*> bones;
    for (const auto& bone : rig->bones()) {
        bone->transform().SetParent(&rig->transform(), true);
        bones.push_back(&bone->transform());
    }
    auto& skinning = e.System<engine::SkinningSystem>();
    // 0: the pose only (skin matrices and bounds, as headless runs and the GPU path need);
    // 1: every vertex written on the CPU as well.
    skinning.SetCpuVertices(state.range(0) != 0);
    float phase = 0.0f;
    for (auto _ : state) {
        // Every bone moves, as when the whole snake slides.
        phase += 0.05f;
        for (std::size_t i = 0; i < bones.size(); ++i) {
            const float z = static_cast<float>(i);
            bones[i]->SetPosition({std::sin(phase + z * 0.3f), 0.0f, z});
        }
        skinning.SkinAll();
    }
    state.counters["vertices"] = static_cast<double>(bent.vertices.size());
    state.counters["bones"] = static_cast<double>(bones.size());
}
BENCHMARK(BM_SkinThirtyFiveBoneBody)->ArgName("cpuVertices")->Arg(0)->Arg(1);

}  // namespace
