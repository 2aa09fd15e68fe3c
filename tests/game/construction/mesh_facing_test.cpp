// The window skips the far side of one-sided meshes, so a triangle wound the wrong way is a hole
// in a snake, an eye or an accessory. Every mesh a level or the shop draws is checked here.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/render/primitives.h"
#include "game/construction/snake_meshes.h"

namespace {

struct MeshCase {
    std::string name;
    std::function<std::shared_ptr<engine::Mesh>()> make;
};

class MeshFacingTest : public ::testing::TestWithParam<MeshCase> {};

// Each triangle faces along (b - a) x (c - a), the side drawing keeps; it must be the side its
// corners' normals point to, which is the outside the lighting shades.
TEST_P(MeshFacingTest, EveryTriangleFacesTheWayItsNormalsPoint) {
    const std::shared_ptr<engine::Mesh> mesh = GetParam().make();
    ASSERT_TRUE(mesh->oneSided);
    ASSERT_EQ(mesh->normals.size(), mesh->vertices.size());
    ASSERT_FALSE(mesh->triangles.empty());
    int wrong = 0;
    int degenerate = 0;
    for (std::size_t i = 0; i + 2 < mesh->triangles.size(); i += 3) {
        const std::uint32_t a = mesh->triangles[i];
        const std::uint32_t b = mesh->triangles[i + 1];
        const std::uint32_t c = mesh->triangles[i + 2];
        const engine::Vec3 face = glm::cross(mesh->vertices[b] - mesh->vertices[a],
                                             mesh->vertices[c] - mesh->vertices[a]);
        // Slivers at the poles (corners apart by rounding only) have no facing worth checking.
        if (glm::length(face) < 1e-6f) {
            ++degenerate;
            continue;
        }
        const engine::Vec3 normal = mesh->normals[a] + mesh->normals[b] + mesh->normals[c];
        if (glm::dot(face, normal) <= 0.0f) {
            ++wrong;
        }
    }
    EXPECT_EQ(wrong, 0) << "of " << mesh->triangles.size() / 3 << " triangles";
    EXPECT_LE(degenerate, static_cast<int>(mesh->triangles.size() / 3) / 4);
}

INSTANTIATE_TEST_SUITE_P(
    EveryShape, MeshFacingTest,
    ::testing::Values(
        MeshCase{"SmoothBody", [] { return game::MakeBodyMesh(game::BodyStyle::Smooth); }},
        MeshCase{"BeadedBody", [] { return game::MakeBodyMesh(game::BodyStyle::Beaded); }},
        MeshCase{"RidgedBody", [] { return game::MakeBodyMesh(game::BodyStyle::Ridged); }},
        MeshCase{"Head", [] { return game::MakeHeadMesh(); }},
        MeshCase{"Ellipsoid",
                 [] {
                     return game::MakeEllipsoidMesh({0.2f, 0.12f, 0.21f}, 12, 20);
                 }},
        MeshCase{"Torus", [] { return game::MakeTorusMesh(0.3f, 0.05f); }},
        MeshCase{"Disc", [] { return game::MakeDiscMesh(0.42f, 0.3f, 32); }},
        MeshCase{"Capsule", [] { return engine::MakeCapsule(0.35f, 0.6f, 20, 10); }},
        MeshCase{"Sphere", [] { return engine::MakeCapsule(0.8f, 0.0f, 24, 8); }},
        MeshCase{"Plane", [] { return engine::MakePlane(4.0f, 6.0f); }}),
    [](const ::testing::TestParamInfo<MeshCase>& param) { return param.param.name; });

}  // namespace
