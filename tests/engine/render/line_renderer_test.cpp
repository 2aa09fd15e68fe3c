/*
 * Checks the ribbon mesh built around a polyline: its width, caps, corners, colours and bounds,
 * and when it is rebuilt. Tests set points and fields on a LineRenderer and then call drawMesh,
 * which brings the mesh up to date before returning it. Vertices are mostly measured against the
 * input polyline, so the tests hold whatever the vertex order; the mitre test is the exception and
 * relies on where the corner pair sits. The ribbons lie flat in the y = 0 plane, so their width
 * spreads in x and z.
 */
#include "engine/render/line_renderer.h"

#include <gtest/gtest.h>

#include <array>

#include "tests/support/engine_fixture.h"

namespace {

using engine::Vec3;

constexpr float kEps = 1e-4f;

// Distance from `p` to the polyline through `points`.
float DistanceToPolyline(Vec3 p, const std::vector<Vec3>& points) {
    // Stays this large when there are fewer than two points, so such a polyline fails any distance
    // check.
    float best = 1e9f;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const Vec3 a = points[i];
        const Vec3 ab = points[i + 1] - a;
        const float len2 = glm::dot(ab, ab);
        // The fraction along the segment nearest to `p`, held to its ends. For a segment from x =
        // 0 to x = 4 and `p` at x = 4.25, 17 / 16 = 1.0625 becomes 1 and the distance is 0.25. A
        // zero-length segment uses its start, which avoids dividing by zero.
        const float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
        best = std::min(best, glm::length(p - (a + ab * t)));
    }
    return best;
}

class LineRendererTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        line_ = engine().CreateObject("line")->AddComponent<engine::LineRenderer>();
    }
    engine::LineRenderer* line_ = nullptr;
};

TEST_F(LineRendererTest, StraightRibbonHasTheWidthAndRoundEnds) {
    const std::array<Vec3, 2> points{Vec3{0, 0, 0}, Vec3{4, 0, 0}};
    line_->SetPositions(points);
    line_->width = 0.5f;
    const engine::Mesh* mesh = line_->drawMesh();
    ASSERT_FALSE(mesh->triangles.empty());
    const std::vector<Vec3> polyline(points.begin(), points.end());
    for (const Vec3& v : mesh->vertices) {
        // Half the width of 0.5; the round caps must keep to it as well, since the distance is
        // taken to the nearest end point there.
        EXPECT_LE(DistanceToPolyline(v, polyline), 0.25f + kEps);
        EXPECT_NEAR(v.y, 0.0f, kEps);
    }
    // The caps reach half a width past both ends.
    EXPECT_NEAR(mesh->bounds.min().x, -0.25f, kEps);
    EXPECT_NEAR(mesh->bounds.max().x, 4.25f, kEps);
    EXPECT_NEAR(mesh->bounds.extents.z, 0.25f, kEps);
    // An index at or past the vertex count would make drawing read outside the vertex data.
    for (std::uint32_t i : mesh->triangles) {
        EXPECT_LT(i, mesh->vertices.size());
    }
    for (const engine::Vec4& c : mesh->colors) {
        EXPECT_EQ(c, line_->color);
    }
}

TEST_F(LineRendererTest, RightAngleCornerIsMitred) {
    const std::array<Vec3, 3> points{Vec3{0, 0, 0}, Vec3{2, 0, 0}, Vec3{2, 0, 2}};
    line_->SetPositions(points);
    line_->width = 0.4f;
    const engine::Mesh* mesh = line_->drawMesh();
    // Vertices 2 and 3 are the corner pair: the outer one sits on both offset edges.
    ASSERT_GE(mesh->vertices.size(), 6u);
    const Vec3 a = mesh->vertices[2];
    const Vec3 b = mesh->vertices[3];
    // With a half width of 0.2, the first leg's edges run at z = ±0.2 and the second leg's at x =
    // 2 ± 0.2. They cross at (1.8, 0.2) inside the turn and (2.2, -0.2) outside it. Either order
    // of the pair is accepted.
    const Vec3 inner{1.8f, 0.0f, 0.2f};
    const Vec3 outer{2.2f, 0.0f, -0.2f};
    EXPECT_TRUE((glm::length(a - inner) < kEps && glm::length(b - outer) < kEps) ||
                (glm::length(a - outer) < kEps && glm::length(b - inner) < kEps))
        << a.x << "," << a.z << " " << b.x << "," << b.z;
}

TEST_F(LineRendererTest, HairpinTurnKeepsTheCornerClose) {
    // The path nearly doubles back on itself. An unlimited miter reaches half width / sin(half the
    // angle between the legs), here about 0.1 / 0.0083 = 12 units from the corner.
    const std::array<Vec3, 3> points{Vec3{0, 0, 0}, Vec3{3, 0, 0}, Vec3{0, 0, 0.05f}};
    line_->SetPositions(points);
    line_->width = 0.2f;
    const std::vector<Vec3> polyline(points.begin(), points.end());
    for (const Vec3& v : line_->drawMesh()->vertices) {
        // Never further out than the miter limit allows (2 × half width).
        EXPECT_LE(DistanceToPolyline(v, polyline), 0.2f + kEps);
    }
}

TEST_F(LineRendererTest, RepeatedPointsDoNotBreakTheRibbon) {
    // Repeated points make zero-length segments at both ends; normalising such a direction would
    // give NaN, which would spread into the vertices.
    const std::array<Vec3, 4> points{Vec3{0, 0, 0}, Vec3{0, 0, 0}, Vec3{0, 0, 3}, Vec3{0, 0, 3}};
    line_->SetPositions(points);
    for (const Vec3& v : line_->drawMesh()->vertices) {
        EXPECT_FALSE(glm::any(glm::isnan(v)));
    }
    // The one real segment runs along z, so the x extent is exactly half the width.
    EXPECT_NEAR(line_->drawMesh()->bounds.extents.x, line_->width * 0.5f, kEps);
}

TEST_F(LineRendererTest, PointCountZeroClearsTheLine) {
    const std::array<Vec3, 3> points{Vec3{0, 0, 0}, Vec3{1, 0, 0}, Vec3{1, 0, 1}};
    line_->SetPositions(points);
    EXPECT_FALSE(line_->drawMesh()->triangles.empty());
    line_->SetPositionCount(0);
    EXPECT_EQ(line_->positionCount(), 0);
    // An emptied line still returns a mesh, one without triangles.
    EXPECT_TRUE(line_->drawMesh()->triangles.empty());
    line_->SetPosition(0, Vec3{1.0f});  // out of range now: ignored
    EXPECT_EQ(line_->positionCount(), 0);
}

TEST_F(LineRendererTest, GrowingRepeatsTheLastPoint) {
    line_->SetPositionCount(1);
    line_->SetPosition(0, Vec3{2, 0, 1});
    // Growing from 1 to 3 fills the new slots with (2, 0, 1), so the line does not jump to the
    // origin.
    line_->SetPositionCount(3);
    EXPECT_EQ(line_->GetPosition(2), (Vec3{2, 0, 1}));
    // Index 7 is past the three points and reads as the zero vector.
    EXPECT_EQ(line_->GetPosition(7), Vec3{0.0f});
}

TEST_F(LineRendererTest, MeshIsRebuiltOnlyWhenSomethingChanged) {
    const std::array<Vec3, 2> points{Vec3{0, 0, 0}, Vec3{1, 0, 0}};
    line_->SetPositions(points);
    const std::uint64_t first = line_->drawMesh()->version();
    EXPECT_EQ(line_->drawMesh()->version(), first);
    line_->SetPosition(1, Vec3{2, 0, 0});
    const std::uint64_t moved = line_->drawMesh()->version();
    EXPECT_NE(moved, first);
    // Width and colour are assigned with no further call, so drawMesh itself must notice that they
    // differ from what the mesh was built with.
    line_->width = 1.0f;
    const std::uint64_t wider = line_->drawMesh()->version();
    EXPECT_NE(wider, moved);
    line_->color = engine::Vec4{1, 0, 0, 1};
    EXPECT_NE(line_->drawMesh()->version(), wider);
    EXPECT_EQ(line_->drawMesh()->colors.front(), (engine::Vec4{1, 0, 0, 1}));
}

TEST_F(LineRendererTest, LocalPointsFollowTheTransform) {
    const std::array<Vec3, 2> points{Vec3{0, 0, 0}, Vec3{2, 0, 0}};
    line_->SetPositions(points);
    line_->transform().SetPosition(Vec3{5, 0, 0});
    EXPECT_NEAR(line_->worldBounds().center.x, 1.0f, kEps);  // world space ignores the object
    // The points are now relative to the object at x = 5: the centre moves from 1 to 6, and
    // drawMatrix takes the end point from 2 to 7.
    line_->useWorldSpace = false;
    EXPECT_NEAR(line_->worldBounds().center.x, 6.0f, kEps);
    const engine::Vec4 end = line_->drawMatrix() * engine::Vec4(points[1], 1.0f);
    EXPECT_NEAR(end.x, 7.0f, kEps);
}

}  // namespace
