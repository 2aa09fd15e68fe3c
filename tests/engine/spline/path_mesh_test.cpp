/*
 * Repeats a small tube piece along straight paths and checks the built mesh by vertex and index,
 * so each expected number can be worked out by hand. TubePiece makes the source, StraightPath the
 * control points, and BodyOn joins them and builds at once, so a mesh can be read without running
 * a frame. An unclipped channel on a path of n points gives n - 1 copies of 8 vertices and 24
 * indices, in path order, with a later channel's after them. A test that then changes something
 * must rebuild or run a frame before it looks again.
 */
#include "engine/spline/path_mesh.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/vec_expect.h"

#include "tests/support/engine_fixture.h"

namespace {

using engine::Mesh;
using engine::PathMesh;
using engine::PathSpline;
using engine::SplinePoint;
using engine::SplineType;
using engine::Vec3;

using testing_support::ExpectNear;

// A square tube piece along +z from z = -0.5 to 0.5: two rings of four corners.
std::shared_ptr<Mesh> TubePiece(float halfWidth) {
    auto mesh = std::make_shared<Mesh>();
    for (float z : {-0.5f, 0.5f}) {
        // The order matters to the tests: vertex 1 is the (+x, -y) corner at z = -0.5 and vertex 5
        // is the same corner at z = 0.5.
        for (Vec3 corner : {Vec3{-1, -1, 0}, Vec3{1, -1, 0}, Vec3{1, 1, 0}, Vec3{-1, 1, 0}}) {
            mesh->vertices.push_back({corner.x * halfWidth, corner.y * halfWidth, z});
            // Two sides share each corner, so its normal points out along the diagonal between
            // them.
            mesh->normals.push_back(glm::normalize(Vec3{corner.x, corner.y, 0}));
        }
    }
    // One side per step, as two triangles. The wrap in j joins corner 3 back to corner 0; side 0
    // gives 0 1 5 and 0 5 4. The ends stay open, so the piece has 24 indices.
    for (std::uint32_t i = 0; i < 4; ++i) {
        const std::uint32_t j = (i + 1) % 4;
        mesh->triangles.insert(mesh->triangles.end(), {i, j, j + 4, i, j + 4, i + 4});
    }
    return mesh;
}

class PathMeshTest : public testing_support::EngineTest {
  protected:
    // Point i sits at step * i, so with the default step a control point's z equals its index.
    PathSpline& StraightPath(int points, Vec3 step = {0, 0, 1}) {
        auto* path = engine().CreateObject("mesh path")->AddComponent<PathSpline>();
        path->SetType(SplineType::CatmullRom);
        std::vector<SplinePoint> list;
        for (int i = 0; i < points; ++i) {
            list.push_back(SplinePoint::At(step * static_cast<float>(i)));
        }
        path->SetPoints(list);
        return *path;
    }
    // The source is shared, not used up: a caller that keeps its pointer can build several bodies
    // from one piece.
    PathMesh& BodyOn(PathSpline& path, std::shared_ptr<Mesh> source) {
        auto* body = engine().CreateObject("body")->AddComponent<PathMesh>();
        body->SetSpline(&path);
        body->GetChannel(0).AddMesh(std::move(source));
        body->RebuildImmediate();
        return *body;
    }
};

TEST_F(PathMeshTest, OneCopyPerSegmentWithZAlongThePathAndXYOnRightAndUp) {
    // A path heading along +x: its right is -z and its up +y.
    PathSpline& path = StraightPath(4, {2, 0, 0});
    // Three segments of length 2, so each copy of the piece, 1 long, is stretched to twice its
    // length.
    const PathMesh& body = BodyOn(path, TubePiece(0.25f));
    const Mesh& mesh = *body.mesh();
    ASSERT_EQ(mesh.vertices.size(), 3u * 8u);
    ASSERT_EQ(mesh.triangles.size(), 3u * 24u);
    for (int copy = 0; copy < 3; ++copy) {
        const float x0 = 2.0f * static_cast<float>(copy);
        const std::size_t first = static_cast<std::size_t>(copy) * 8;
        // Source corner (+0.25, -0.25) at the near end of the piece.
        ExpectNear(mesh.vertices[first + 1], {x0, -0.25f, -0.25f}, 1e-4f);
        // ... and at the far end, which lands on the next control point.
        ExpectNear(mesh.vertices[first + 5], {x0 + 2.0f, -0.25f, -0.25f}, 1e-4f);
        // The source normal (1, -1, 0) turns with the path: its x goes to the right, which is -z,
        // and its y stays up.
        ExpectNear(mesh.normals[first + 1], glm::normalize(Vec3{0, -1, -1}), 1e-4f);
        // A copy's indices start at 24 * copy and are shifted by its first vertex: for copy 2,
        // entry 48 holds 16.
        EXPECT_EQ(mesh.triangles[first * 3], first);
    }
    ExpectNear(mesh.bounds.min(), {0, -0.25f, -0.25f}, 1e-4f);
    ExpectNear(mesh.bounds.max(), {6, 0.25f, 0.25f}, 1e-4f);
    EXPECT_TRUE(mesh.dynamic);
    ASSERT_NE(body.renderer(), nullptr);
    EXPECT_EQ(body.renderer()->mesh, body.mesh());
}

TEST_F(PathMeshTest, LongerPathBeginsWithTheShorterPathsVertices) {
    auto source = TubePiece(0.4f);
    const PathMesh& shorter = BodyOn(StraightPath(5), source);
    const PathMesh& longer = BodyOn(StraightPath(12), source);
    const Mesh& a = *shorter.mesh();
    const Mesh& b = *longer.mesh();
    ASSERT_EQ(a.vertices.size(), 4u * 8u);
    ASSERT_EQ(b.vertices.size(), 11u * 8u);
    // Adding points at the far end must leave the earlier copies where they were, in position and
    // in numbering.
    for (std::size_t i = 0; i < a.vertices.size(); ++i) {
        ExpectNear(b.vertices[i], a.vertices[i], 1e-5f);
    }
    for (std::size_t i = 0; i < a.triangles.size(); ++i) {
        EXPECT_EQ(b.triangles[i], a.triangles[i]);
    }
}

TEST_F(PathMeshTest, ChannelClipRangeTrimsTheStretchItCovers) {
    PathSpline& path = StraightPath(5);
    PathMesh& body = BodyOn(path, TubePiece(0.25f));
    // Four segments of length 1: 0.25 * 4 = 1 and 0.625 * 4 = 2.5, so the stretch runs from z = 1
    // to z = 2.5.
    body.GetChannel(0).SetClipRange(0.25, 0.625);
    body.RebuildImmediate();
    const Mesh& mesh = *body.mesh();
    // Segment 1 whole, segment 2 cut at z = 2.5.
    ASSERT_EQ(mesh.vertices.size(), 2u * 8u);
    EXPECT_NEAR(mesh.bounds.min().z, 1.0f, 1e-4f);
    EXPECT_NEAR(mesh.bounds.max().z, 2.5f, 1e-4f);
    EXPECT_NEAR(mesh.vertices[8].z, 2.0f, 1e-4f);

    // A channel's range lies within the whole mesh's range: the first half of the second half.
    body.SetClipRange(0.5, 1.0);
    // Half of the range 0.5 to 1 is 0.5 to 0.75 of the path, z = 2 to 3. The reference taken above
    // is read again afterwards, so the rebuild has to refill the same Mesh.
    body.GetChannel(0).SetClipRange(0.0, 0.5);
    body.RebuildImmediate();
    ASSERT_EQ(mesh.vertices.size(), 1u * 8u);
    EXPECT_NEAR(mesh.bounds.min().z, 2.0f, 1e-4f);
    EXPECT_NEAR(mesh.bounds.max().z, 3.0f, 1e-4f);
}

TEST_F(PathMeshTest, ChannelsAndTheirMeshesCanBeSwapped) {
    PathSpline& path = StraightPath(3);
    PathMesh& body = BodyOn(path, TubePiece(0.25f));
    body.GetChannel(0).RemoveMesh(0);
    body.GetChannel(0).AddMesh(TubePiece(0.5f));
    auto& tail = body.AddChannel();
    tail.AddMesh(TubePiece(0.1f));
    // Half of a two-segment path, so the tail adds a single copy.
    tail.SetClipRange(0.0, 0.5);
    body.RebuildImmediate();
    const Mesh& mesh = *body.mesh();
    ASSERT_EQ(body.channelCount(), 2);
    ASSERT_EQ(mesh.vertices.size(), 2u * 8u + 1u * 8u);
    EXPECT_NEAR(mesh.vertices[0].x, -0.5f, 1e-5f) << "channel 0 uses the new mesh";
    EXPECT_NEAR(mesh.vertices[16].x, -0.1f, 1e-5f) << "channel 1 follows channel 0";
    // Channel 0 fills 2 * 24 = 48 indices and 16 vertices, so the tail's first index, 0 in its
    // piece, becomes 16.
    EXPECT_EQ(mesh.triangles[48], 16u);
}

TEST_F(PathMeshTest, FollowsItsPathAtTheEndOfTheFrameAndSitsInItsObjectsSpace) {
    PathSpline& path = StraightPath(3);
    PathMesh& body = BodyOn(path, TubePiece(0.25f));
    const auto version = body.mesh()->version();
    Frames(2);
    EXPECT_EQ(body.mesh()->version(), version) << "no change, no rebuild";

    // No RebuildImmediate from here on: the frame itself has to notice the moved point.
    path.SetPointPosition(2, {0, 0, 4});
    body.transform().SetPosition({10, 0, 0});
    Frames(1);
    EXPECT_NE(body.mesh()->version(), version);
    // The mesh is drawn through its object's matrix, so it is built in that object's space.
    EXPECT_NEAR(body.mesh()->bounds.max().z, 4.0f, 1e-4f);
    // The path stays at world x = 0 while the body moves to x = 10, which puts the path at -10 in
    // the body's space.
    EXPECT_NEAR(body.mesh()->bounds.center.x, -10.0f, 1e-4f);
}

}  // namespace

TEST_F(PathMeshTest, EveryCopyBringsItsLevelsOfDetailOverItsOwnVertices) {
    auto source = TubePiece(0.4f);
    // A coarse stand-in made of the first two of the piece's eight triangles.
    source->lods.push_back({{0, 1, 5, 0, 5, 4}, 30.0f});
    const Mesh& mesh = *BodyOn(StraightPath(4), source).mesh();
    ASSERT_EQ(mesh.lods.size(), 1u);
    EXPECT_FLOAT_EQ(mesh.lods[0].maxPixelsPerUnit, 30.0f);
    // Each copy's level is shifted by 8 vertices: 0 1 5 becomes 8 9 13, then 16 17 21.
    const std::vector<std::uint32_t> expected = {0, 1,  5,  0,  5,  4,  8,  9,  13,
                                                 8, 13, 12, 16, 17, 21, 16, 21, 20};
    EXPECT_EQ(mesh.lods[0].triangles, expected);
}

TEST_F(PathMeshTest, ALevelOfDetailThatSomeCopyLacksIsDropped) {
    auto coarse = TubePiece(0.4f);
    coarse->lods.push_back({{0, 1, 5}, 30.0f});
    PathSpline& path = StraightPath(4);
    auto* body = engine().CreateObject("body")->AddComponent<PathMesh>();
    body->SetSpline(&path);
    body->GetChannel(0).AddMesh(coarse);
    // This piece has no coarse level, so the copies made from it would leave gaps in a shared one.
    body->GetChannel(0).AddMesh(TubePiece(0.4f));
    body->RebuildImmediate();
    EXPECT_TRUE(body->mesh()->lods.empty());
    // Rebuilt with only the piece that has one, the level comes back.
    body->GetChannel(0).RemoveMesh(1);
    body->RebuildImmediate();
    EXPECT_EQ(body->mesh()->lods.size(), 1u);
}
