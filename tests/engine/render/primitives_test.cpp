/*
 * Checks the generated capsule and plane meshes against the geometry they stand for, not against
 * stored vertex lists. The tests build a mesh from its sizes and examine its positions, normals,
 * uv and bounds.
 */
#include "engine/render/primitives.h"

#include <gtest/gtest.h>

namespace {

struct CapsuleCase {
    float radius;
    // Only the straight part between the cap centres, so the whole capsule measures length + 2 ×
    // radius along z; 0 leaves a sphere.
    float length;
};

class CapsuleTest : public ::testing::TestWithParam<CapsuleCase> {};

// Every vertex lies on the surface: `radius` from the axis segment, with its normal pointing
// straight away from it.
TEST_P(CapsuleTest, VerticesLieOnTheSurfaceWithOutwardNormals) {
    const auto [radius, length] = GetParam();
    const auto mesh = engine::MakeCapsule(radius, length, 24, 12);
    ASSERT_EQ(mesh->normals.size(), mesh->vertices.size());
    ASSERT_EQ(mesh->uv.size(), mesh->vertices.size());
    for (std::size_t i = 0; i < mesh->vertices.size(); ++i) {
        const engine::Vec3 v = mesh->vertices[i];
        // The nearest point of the axis segment. For radius 0.4 and length 3, a tip vertex at z =
        // 1.9 is clamped to 1.5, leaving a distance of 0.4.
        const engine::Vec3 onAxis{0.0f, 0.0f, std::clamp(v.z, -length / 2, length / 2)};
        EXPECT_NEAR(glm::length(v - onAxis), radius, 1e-4f);
        EXPECT_NEAR(glm::length(mesh->normals[i]), 1.0f, 1e-4f);
        // A positive product means that the normal points out of the capsule, not into it.
        EXPECT_GT(glm::dot(mesh->normals[i], v - onAxis), 0.0f);
    }
    EXPECT_NEAR(mesh->bounds.extents.x, radius, 1e-4f);
    EXPECT_NEAR(mesh->bounds.extents.z, radius + length / 2, 1e-4f);
    for (std::uint32_t index : mesh->triangles) {
        EXPECT_LT(index, mesh->vertices.size());
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, CapsuleTest,
                         ::testing::Values(CapsuleCase{0.5f, 0.0f}, CapsuleCase{0.4f, 3.0f},
                                           CapsuleCase{2.0f, 0.5f}));

TEST(PlaneTest, FacesUpWithUvAcross) {
    const auto mesh = engine::MakePlane(4.0f, 6.0f);
    // Extents are half sizes, so a 4 by 6 plane gives 2 and 3.
    EXPECT_EQ(mesh->bounds.extents, (engine::Vec3{2.0f, 0.0f, 3.0f}));
    for (const engine::Vec3& n : mesh->normals) {
        EXPECT_EQ(n, engine::kUp);
    }
    // The far corner (+x, +z) carries uv (1, 1).
    for (std::size_t i = 0; i < mesh->vertices.size(); ++i) {
        EXPECT_EQ(mesh->uv[i].x, mesh->vertices[i].x > 0 ? 1.0f : 0.0f);
        EXPECT_EQ(mesh->uv[i].y, mesh->vertices[i].z > 0 ? 1.0f : 0.0f);
    }
}

}  // namespace
