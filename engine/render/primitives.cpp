#include "engine/render/primitives.h"

#include <algorithm>
#include <numbers>

#include "engine/mesh/mesh_grid.h"

namespace engine {

std::shared_ptr<Mesh> MakeCapsule(float radius, float length, int segments, int rings) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = length > 0.0f ? "capsule" : "sphere";
    segments = std::max(3, segments);
    // Rings per hemisphere; the two equator rings coincide on a sphere, which is harmless.
    const int half = std::max(1, rings / 2);
    const float pi = std::numbers::pi_v<float>;
    const int ringCount = 2 * (half + 1);
    for (int r = 0; r < ringCount; ++r) {
        const bool front = r > half;
        const int k = front ? r - (half + 1) : r;
        // From the back pole (-z) to the front pole (+z).
        const float polar = front ? pi * 0.5f * (1.0f - static_cast<float>(half - k) / half)
                                  : pi * 0.5f * static_cast<float>(k) / half;
        const float theta = front ? pi * 0.5f + polar : polar;
        const float ringZ = -std::cos(theta);
        const float ringR = std::sin(theta);
        const float offset = (front ? 0.5f : -0.5f) * length;
        for (int s = 0; s <= segments; ++s) {
            const float a = 2.0f * pi * static_cast<float>(s) / segments;
            const Vec3 n{ringR * std::cos(a), ringR * std::sin(a), ringZ};
            mesh->vertices.push_back(n * radius + Vec3{0.0f, 0.0f, offset});
            mesh->normals.push_back(n);
            mesh->uv.push_back({static_cast<float>(s) / segments,
                                static_cast<float>(r) / static_cast<float>(ringCount - 1)});
        }
    }
    // Faces outward, along (b - a) x (c - a) of each triangle, like its normals.
    const MeshGrid grid{0, ringCount, segments + 1};
    AppendGridTriangles(mesh->triangles, grid);
    AddRoundedSurfaceLods(*mesh, grid);
    mesh->oneSided = true;
    mesh->RecalculateBounds();
    return mesh;
}

std::shared_ptr<Mesh> MakePlane(float width, float depth) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "plane";
    const float hx = width * 0.5f;
    const float hz = depth * 0.5f;
    mesh->vertices = {{-hx, 0.0f, -hz}, {hx, 0.0f, -hz}, {hx, 0.0f, hz}, {-hx, 0.0f, hz}};
    mesh->normals.assign(4, kUp);
    mesh->uv = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
    // Facing up: the board, walls and backdrops are only ever seen from above.
    mesh->triangles = {0, 2, 1, 0, 3, 2};
    mesh->oneSided = true;
    mesh->RecalculateBounds();
    return mesh;
}

}  // namespace engine
