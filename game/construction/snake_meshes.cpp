#include "game/construction/snake_meshes.h"

#include <cmath>
#include <functional>
#include <numbers>
#include <string>

#include "engine/mesh/mesh_grid.h"

namespace game {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBodyRadius = 0.36f;
// Bodies lie on the board a little flattened, so they read as soft rather than as pipes.
constexpr float kBodyFlatten = 0.8f;

// The body's radius at angle theta around the axis (0 = right, pi / 2 = up) and height z.
float BodyRadius(BodyStyle style, float theta, float z) {
    switch (style) {
        case BodyStyle::Beaded:
            // Fattest at the bones, which sit at whole units of the mesh path.
            return 0.31f + 0.06f * std::cos(2.0f * kPi * z);
        case BodyStyle::Ridged: {
            const float fromTop = std::remainder(theta - kPi * 0.5f, 2.0f * kPi) / 0.45f;
            return 0.34f + 0.08f * std::exp(-fromTop * fromTop);
        }
        case BodyStyle::Smooth:
            break;
    }
    return kBodyRadius;
}

// Shade multiplied into the snake's colour: darker grooves between beads, a darker stripe along
// the ridge; the smooth body keeps its colour.
float BodyShade(BodyStyle style, float theta, float z) {
    switch (style) {
        case BodyStyle::Beaded:
            return 0.8f + 0.2f * (0.5f + 0.5f * std::cos(2.0f * kPi * z));
        case BodyStyle::Ridged: {
            const float fromTop = std::remainder(theta - kPi * 0.5f, 2.0f * kPi) / 0.25f;
            return 1.0f - 0.22f * std::exp(-fromTop * fromTop);
        }
        case BodyStyle::Smooth:
            break;
    }
    return 1.0f;
}

// A grid of rings over a surface given as point(u, v) with u around (0..1) and v along (0..1).
// Each cell faces along du x dv, the way SetSurfaceNormals points the normals, so a surface whose
// normals point out is wound to face out. The surfaces are closed or seen only from outside, so
// their back faces are skipped. Coarser grids over the same vertices draw it when it shows small.
void AddSurface(engine::Mesh& mesh, int ringCount, int ringVertices,
                const std::function<engine::Vec3(float u, float v)>& point,
                engine::SurfaceLods lods = engine::SurfaceLods::Lit, int lodRingStep = 2) {
    const engine::MeshGrid grid{static_cast<std::uint32_t>(mesh.vertices.size()), ringCount,
                                ringVertices};
    mesh.oneSided = true;
    for (int r = 0; r < ringCount; ++r) {
        const float v = static_cast<float>(r) / static_cast<float>(ringCount - 1);
        for (int s = 0; s < ringVertices; ++s) {
            const float u = static_cast<float>(s) / static_cast<float>(ringVertices - 1);
            mesh.vertices.push_back(point(u, v));
            mesh.uv.push_back({u, v});
        }
    }
    engine::AppendGridTriangles(mesh.triangles, grid);
    engine::AddRoundedSurfaceLods(mesh, grid, lods, lodRingStep);
}

// Normals from the surface itself rather than from the triangles, so the doubled seam and the
// ends of the pieces shade without a crease.
void SetSurfaceNormals(engine::Mesh& mesh, int ringCount, int ringVertices,
                       const std::function<engine::Vec3(float u, float v)>& point,
                       engine::Vec3 fallbackAxis) {
    constexpr float h = 1e-3f;
    mesh.normals.clear();
    for (int r = 0; r < ringCount; ++r) {
        const float v = static_cast<float>(r) / static_cast<float>(ringCount - 1);
        for (int s = 0; s < ringVertices; ++s) {
            const float u = static_cast<float>(s) / static_cast<float>(ringVertices - 1);
            const engine::Vec3 du = point(u + h, v) - point(u - h, v);
            const engine::Vec3 dv =
                point(u, std::fmin(v + h, 1.0f)) - point(u, std::fmax(v - h, 0.0f));
            engine::Vec3 n = glm::cross(du, dv);
            const float length = glm::length(n);
            // The poles of a closed surface have no tangent around them.
            n = length > 1e-8f ? n / length : fallbackAxis * (v < 0.5f ? -1.0f : 1.0f);
            mesh.normals.push_back(n);
        }
    }
}

}  // namespace

std::shared_ptr<engine::Mesh> MakeBodyMesh(BodyStyle style) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "SnakeBody" + std::to_string(static_cast<int>(style));
    const auto point = [style](float u, float v) {
        const float theta = u * 2.0f * kPi;
        const float radius = BodyRadius(style, theta, v);
        return engine::Vec3{radius * std::cos(theta), radius * kBodyFlatten * std::sin(theta), v};
    };
    const int rings = kBodyRingsPerUnit + 1;
    // Beads swell and narrow twice a unit and need their rings; the other bodies keep their
    // width along, and bend smoothly enough with a ring every half unit.
    const int lodRingStep = style == BodyStyle::Beaded ? 2 : kBodyRingsPerUnit / 2;
    AddSurface(*mesh, rings, kBodyRingVertices, point, engine::SurfaceLods::Lit, lodRingStep);
    SetSurfaceNormals(*mesh, rings, kBodyRingVertices, point, engine::kForward);
    for (const engine::Vec2 uv : mesh->uv) {
        const float shade = BodyShade(style, uv.x * 2.0f * kPi, uv.y);
        mesh->colors.push_back({shade, shade, shade, 1.0f});
    }
    mesh->RecalculateBounds();
    return mesh;
}

std::shared_ptr<engine::Mesh> MakeEllipsoidMesh(engine::Vec3 radii, int rings, int segments,
                                                engine::SurfaceLods lods) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "Ellipsoid";
    // v runs from the back pole (-z) to the front pole (+z).
    const auto point = [radii](float u, float v) {
        const float theta = u * 2.0f * kPi;
        const float phi = v * kPi;
        const float ring = std::sin(phi);
        return engine::Vec3{radii.x * ring * std::cos(theta), radii.y * ring * std::sin(theta),
                            -radii.z * std::cos(phi)};
    };
    AddSurface(*mesh, rings, segments + 1, point, lods);
    SetSurfaceNormals(*mesh, rings, segments + 1, point, engine::kForward);
    mesh->RecalculateBounds();
    return mesh;
}

std::shared_ptr<engine::Mesh> MakeHeadMesh() {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "SnakeHead";
    // A rounded wedge: broad cheeks under the eyes narrowing a little to a blunt snout, a domed
    // top and a flatter underside. It reaches back over the last 0.8 of body between the last
    // bone and the head's follower, so head and body meet without a seam.
    const auto point = [](float u, float v) {
        const float theta = u * 2.0f * kPi;
        const float phi = v * kPi;
        const float z = -0.25f - 0.8f * std::cos(phi);
        const float along = (z + 1.05f) / 1.6f;  // 0 at the back, 1 at the snout
        const float width = 0.5f * (1.0f - 0.15f * along * along);
        const float up = std::sin(theta) > 0.0f ? 0.4f : 0.22f;
        const float ring = std::sin(phi);
        return engine::Vec3{width * ring * std::cos(theta), up * ring * std::sin(theta), z};
    };
    constexpr int kRings = 22;
    constexpr int kSegments = 28;
    AddSurface(*mesh, kRings, kSegments + 1, point);
    SetSurfaceNormals(*mesh, kRings, kSegments + 1, point, engine::kForward);
    mesh->RecalculateBounds();
    return mesh;
}

std::shared_ptr<engine::Mesh> MakeTorusMesh(float major, float minor, int segments, int sides) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "Torus";
    // u runs around the ring, v around the tube: down the outside first, so the cells face out.
    const auto point = [major, minor](float u, float v) {
        const float around = u * 2.0f * kPi;
        const float tube = -v * 2.0f * kPi;
        const float r = major + minor * std::cos(tube);
        return engine::Vec3{r * std::cos(around), minor * std::sin(tube), r * std::sin(around)};
    };
    AddSurface(*mesh, sides + 1, segments + 1, point);
    SetSurfaceNormals(*mesh, sides + 1, segments + 1, point, engine::kUp);
    mesh->RecalculateBounds();
    return mesh;
}

std::shared_ptr<engine::Mesh> MakeDiscMesh(float radiusX, float radiusZ, int segments) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "Disc";
    mesh->vertices.push_back(engine::Vec3{0.0f});
    mesh->uv.push_back({0.5f, 0.5f});
    for (int s = 0; s < segments; ++s) {
        const float theta = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
        mesh->vertices.push_back({radiusX * std::cos(theta), 0.0f, radiusZ * std::sin(theta)});
        mesh->uv.push_back({0.5f + 0.5f * std::cos(theta), 0.5f + 0.5f * std::sin(theta)});
    }
    mesh->normals.assign(mesh->vertices.size(), engine::kUp);
    for (int s = 0; s < segments; ++s) {
        const auto a = static_cast<std::uint32_t>(1 + s);
        const auto b = static_cast<std::uint32_t>(1 + (s + 1) % segments);
        // Facing up; a disc lies on or over what it marks and is never seen from below.
        mesh->triangles.insert(mesh->triangles.end(), {0u, b, a});
    }
    mesh->oneSided = true;
    mesh->RecalculateBounds();
    return mesh;
}

}  // namespace game
