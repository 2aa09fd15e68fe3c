/*
 * Checks curve evaluation, distance-based percentages, point access and change tracking of a path
 * spline. Shared properties run once for each of four curve types through parameterised fixtures,
 * and the remaining tests pin down single behaviours on small paths with hand-computed lengths.
 * Paths start on a fresh object, so local and world positions agree until a test moves, turns or
 * scales that object. A percentage means a share of the travelled length, not of the point count,
 * and most expected values follow from that.
 */
#include "engine/spline/path_spline.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/vec_expect.h"

#include "tests/support/engine_fixture.h"

namespace {

using engine::PathSpline;
using engine::Space;
using engine::SplinePoint;
using engine::SplineType;
using engine::Vec3;

// The result becomes part of a test name, where googletest accepts letters, digits and
// underscores. The final "?" is reached just for a value outside the listed types and would not be
// a valid name.
std::string TypeName(SplineType type) {
    switch (type) {
        case SplineType::CatmullRom:
            return "CatmullRom";
        case SplineType::BSpline:
            return "BSpline";
        case SplineType::Bezier:
            return "Bezier";
        case SplineType::Linear:
            return "Linear";
    }
    return "?";
}

// Tangents are smoothed once all positions are in place, so one helper can feed every curve type.
// Callers also pass an empty list and a single point.
std::vector<SplinePoint> PointsAt(const std::vector<Vec3>& positions) {
    std::vector<SplinePoint> points;
    for (Vec3 p : positions) {
        points.push_back(SplinePoint::At(p));
    }
    engine::SmoothTangents(points);
    return points;
}

// A board path with real bends, like a level author draws.
const std::vector<Vec3> kZigzag{{0, 0, 0}, {2, 0, 3}, {-1, 0, 6}, {1, 0, 8}, {4, 0, 9}, {6, 0, 7}};

using testing_support::ExpectNear;

class PathSplineTest : public testing_support::EngineTest {
  protected:
    // The type is set before the points, and the returned reference stays usable because the
    // engine's object holds the component.
    PathSpline& MakePath(SplineType type, const std::vector<Vec3>& positions) {
        auto* spline = engine().CreateObject("path")->AddComponent<PathSpline>();
        spline->SetType(type);
        spline->SetPoints(PointsAt(positions));
        return *spline;
    }
};

// The fixture base already is a googletest fixture, so the parameter comes in through
// WithParamInterface. TestWithParam would add a second Test base.
class EveryType : public PathSplineTest, public ::testing::WithParamInterface<SplineType> {};

TEST_P(EveryType, StartsAndEndsOnTheEndPoints) {
    const PathSpline& path = MakePath(GetParam(), kZigzag);
    ExpectNear(path.EvaluatePosition(0.0), kZigzag.front(), 1e-5f);
    ExpectNear(path.EvaluatePosition(1.0), kZigzag.back(), 1e-5f);
}

TEST_P(EveryType, StraightEvenPathHasItsExactLength) {
    const PathSpline& path =
        MakePath(GetParam(), {{0, 0, 0}, {0, 0, 1.5f}, {0, 0, 3}, {0, 0, 4.5f}});
    // Three segments of 1.5 make 4.5, and the middle half of that is 2.25. Swapping the two
    // percentages keeps the size and flips the sign, so a length can be negative.
    EXPECT_NEAR(path.CalculateLength(), 4.5, 1e-4);
    EXPECT_NEAR(path.CalculateLength(0.25, 0.75), 2.25, 1e-4);
    EXPECT_NEAR(path.CalculateLength(0.75, 0.25), -2.25, 1e-4);
}

// Each step's world distance is measured along the curve through many points in between, so
// corners and bends do not shorten it the way a single chord would.
double ArcBetween(const PathSpline& path, double from, double to) {
    // Enough pieces that the summed chords stay close to the true arc, even in a step that
    // contains a corner.
    constexpr int kPieces = 64;
    double arc = 0.0;
    Vec3 previous = path.EvaluatePosition(from);
    for (int k = 1; k <= kPieces; ++k) {
        // The product with k is formed first, in double. Grouping k / kPieces would be an integer
        // division and give 0 for every k but the last.
        const Vec3 at = path.EvaluatePosition(from + (to - from) * k / kPieces);
        arc += glm::length(at - previous);
        previous = at;
    }
    return arc;
}

TEST_P(EveryType, EqualPercentStepsAreEqualWorldSteps) {
    const PathSpline& path = MakePath(GetParam(), kZigzag);
    constexpr int kSteps = 100;
    const double expected = path.CalculateLength() / kSteps;
    for (int i = 0; i < kSteps; ++i) {
        // Both ends are computed from the step number and not by adding up a step size, so
        // rounding does not build up over the hundred steps. Step 37 runs from 0.37 to 0.38.
        const double step =
            ArcBetween(path, static_cast<double>(i) / kSteps, static_cast<double>(i + 1) / kSteps);
        ASSERT_NEAR(step, expected, expected * 0.01) << "step " << i;
    }
}

TEST_P(EveryType, ForwardIsTheDirectionOfTravelAndUpIsTheBoardNormal) {
    const PathSpline& path = MakePath(GetParam(), kZigzag);
    // On the linear type the zigzag's corners fall near 0.216, 0.471, 0.641 and 0.830. These
    // samples keep clear of them, because the direction across a corner would match neither side.
    for (double p : {0.1, 0.33, 0.5, 0.77, 0.9}) {
        const Vec3 ahead = path.EvaluatePosition(p + 1e-4);
        const Vec3 behind = path.EvaluatePosition(p - 1e-4);
        const Vec3 travel = glm::normalize(ahead - behind);
        // A dot product above 0.999 allows about 2.5 degrees between the reported direction and
        // the measured one.
        EXPECT_GT(glm::dot(path.EvaluateForward(p), travel), 0.999f) << "at " << p;
        ExpectNear(path.EvaluateUp(p), engine::kUp, 1e-5f);
    }
}

INSTANTIATE_TEST_SUITE_P(Types, EveryType,
                         ::testing::Values(SplineType::CatmullRom, SplineType::BSpline,
                                           SplineType::Bezier, SplineType::Linear),
                         [](const auto& param) { return TypeName(param.param); });

// Interpolating types go through every control point; the B-spline only approximates the inner
// ones (a curve that hit them would not be a B-spline).
struct ThroughPointsCase {
    SplineType type;
    // Chooses between two opposite checks: the curve must hit the inner points, or must clearly
    // miss them.
    bool interpolates;
};

class ThroughPoints : public PathSplineTest,
                      public ::testing::WithParamInterface<ThroughPointsCase> {};

TEST_P(ThroughPoints, InnerPointsLieOnTheCurveOnlyForInterpolatingTypes) {
    const PathSpline& path = MakePath(GetParam().type, kZigzag);
    // Skips the first and last point, which every type reaches, the B-spline included.
    for (int i = 1; i + 1 < path.pointCount(); ++i) {
        const Vec3 at = path.EvaluatePosition(path.PointIndexToPercent(i));
        const float miss = glm::length(at - kZigzag[static_cast<std::size_t>(i)]);
        if (GetParam().interpolates) {
            EXPECT_LT(miss, 1e-4f) << "point " << i;
        } else {
            EXPECT_GT(miss, 0.1f) << "point " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Types, ThroughPoints,
                         ::testing::Values(ThroughPointsCase{SplineType::CatmullRom, true},
                                           ThroughPointsCase{SplineType::Linear, true},
                                           ThroughPointsCase{SplineType::Bezier, true},
                                           ThroughPointsCase{SplineType::BSpline, false}),
                         [](const auto& param) { return TypeName(param.param.type); });

TEST_F(PathSplineTest, LinearLengthIsExactOnUnevenBentPaths) {
    const PathSpline& path =
        MakePath(SplineType::Linear, {{0, 0, 0}, {3, 0, 4}, {3, 0, 5}, {0, 0, 5}});
    // The first segment is a 3-4-5 triangle, and the others run along the axes.
    EXPECT_NEAR(path.CalculateLength(), 5.0 + 1.0 + 3.0, 1e-5);
}

// Pairs a percentage with the point index expected for it. The index names the last point reached,
// so exactly 1.0 gives the final point and not the final segment.
struct IndexCase {
    double percent;
    int index;
};

TEST_F(PathSplineTest, PercentToIndexOnEvenSpacingIsPercentTimesSegmentsRoundedDown) {
    const PathSpline& path =
        MakePath(SplineType::CatmullRom, {{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 0, 3}, {0, 0, 4}});
    // Five points make four segments: 0.7 * 4 = 2.8 rounds down to 2, and 0.25 lands on point 1
    // itself. Values outside 0 to 1 act like the nearest end.
    const IndexCase cases[] = {{0.0, 0},  {0.2499, 0}, {0.25, 1}, {0.5, 2},  {0.7, 2},
                               {0.75, 3}, {0.999, 3},  {1.0, 4},  {-0.5, 0}, {1.5, 4}};
    for (const IndexCase& c : cases) {
        EXPECT_EQ(path.PercentToPointIndex(c.percent), c.index) << "percent " << c.percent;
        // Works the formula out again beside the table, so a wrong table entry would show up too.
        EXPECT_EQ(path.PercentToPointIndex(c.percent),
                  static_cast<int>(std::floor(std::clamp(c.percent, 0.0, 1.0) * 4)));
    }
}

TEST_F(PathSplineTest, PercentToIndexOnUnevenSpacingFollowsDistance) {
    // Segments of 1, 4 and 1 units: percent counts distance, not points.
    const PathSpline& path =
        MakePath(SplineType::Linear, {{0, 0, 0}, {0, 0, 1}, {0, 0, 5}, {0, 0, 6}});
    // Of 6 units, 0.8 is 4.8 and still lies before point 2 at distance 5, while 0.9 is 5.4 and
    // lies past it. Counting points would have given 2 for both.
    const IndexCase cases[] = {{0.1, 0},       {1.0 / 6.0, 1}, {0.5, 1}, {0.8, 1},
                               {5.0 / 6.0, 2}, {0.9, 2},       {1.0, 3}};
    for (const IndexCase& c : cases) {
        EXPECT_EQ(path.PercentToPointIndex(c.percent), c.index) << "percent " << c.percent;
    }
    EXPECT_NEAR(path.PointIndexToPercent(2), 5.0 / 6.0, 1e-9);
}

TEST_F(PathSplineTest, IndexOutsideReadsAsAllZeroPoint) {
    const PathSpline& path = MakePath(SplineType::CatmullRom, kZigzag);
    // Covers one below the range, the first index past it and one far beyond. The first zigzag
    // point is itself at the origin, so a zero position alone would not rule out clamping to index
    // 0.
    for (int index : {-1, path.pointCount(), 100}) {
        const SplinePoint p = path.GetPoint(index);
        EXPECT_EQ(p, SplinePoint::Zero());
        EXPECT_EQ(p.position, Vec3(0.0f));
        EXPECT_EQ(p.normal, Vec3(0.0f));
        EXPECT_EQ(p.size, 0.0f);
        EXPECT_EQ(p.color, engine::Vec4(0.0f));
    }
}

TEST_F(PathSplineTest, PointsAreStoredLocallyAndReadInEitherSpace) {
    PathSpline& path = MakePath(SplineType::Linear, {{0, 0, 0}, {0, 0, 2}});
    // Turning forward to +x sends local z to world x: local (0, 0, 2) becomes 10 + 2 = 12 on x.
    // The stored point must not change.
    path.transform().SetPositionAndRotation({10, 0, 0},
                                            engine::LookRotation({1, 0, 0}, engine::kUp));
    ExpectNear(path.GetPoint(1, Space::World).position, {12, 0, 0}, 1e-5f);
    ExpectNear(path.GetPoint(1, Space::Local).position, {0, 0, 2}, 1e-6f);
    ExpectNear(path.EvaluatePosition(1.0), {12, 0, 0}, 1e-5f);

    SplinePoint p = path.GetPoint(1, Space::World);
    // Relative to the object this is 3 units along -z, which is its right after the turn, so
    // storage must hold local (3, 0, 0).
    p.position = {10, 0, -3};
    path.SetPoint(1, p, Space::World);
    ExpectNear(path.GetPoint(1, Space::Local).position, {3, 0, 0}, 1e-5f);
    EXPECT_NEAR(path.CalculateLength(), 3.0, 1e-5);

    // Appended points go into storage as given, without conversion.
    SplinePoint raw = SplinePoint::At({0, 0, 5});
    path.AppendPoint(raw);
    EXPECT_EQ(path.pointCount(), 3);
    ExpectNear(path.GetPoint(2, Space::Local).position, {0, 0, 5}, 1e-6f);
}

TEST_F(PathSplineTest, WorldLengthFollowsTheObjectsScale) {
    PathSpline& path = MakePath(SplineType::Linear, {{0, 0, 0}, {0, 0, 2}});
    EXPECT_NEAR(path.CalculateLength(), 2.0, 1e-6);
    // Scaling edits no point, yet the length must grow from 2 to 6. A length kept from the earlier
    // query would fail here.
    path.transform().SetLocalScale(Vec3(3.0f));
    EXPECT_NEAR(path.CalculateLength(), 6.0, 1e-5);
}

TEST_F(PathSplineTest, EveryEditShowsInTheNextQueryAndMovesTheRevision) {
    PathSpline& path = MakePath(SplineType::CatmullRom, {{0, 0, 0}, {0, 0, 1}, {0, 0, 2}});
    EXPECT_NEAR(path.CalculateLength(), 2.0, 1e-4);
    auto revision = path.revision();

    // The length was queried just before, so each edit below has to show through any result kept
    // from that query.
    path.SetPointPosition(2, {0, 0, 4}, Space::Local);
    EXPECT_NE(path.revision(), revision);
    revision = path.revision();
    EXPECT_EQ(path.revision(), revision) << "no change, no new revision";
    ExpectNear(path.EvaluatePosition(1.0), {0, 0, 4}, 1e-5f);

    // The object has not moved yet, so a point read here can be appended unconverted. The new end
    // at z = 5 makes the spacing 1, 3 and 1.
    SplinePoint last = path.GetPoint(2);
    last.position.z += 1.0f;
    path.AppendPoint(last);
    EXPECT_NEAR(path.CalculateLength(), 5.0, 0.05);
    EXPECT_NE(path.revision(), revision);
    revision = path.revision();

    path.transform().SetPosition({1, 0, 0});
    EXPECT_NE(path.revision(), revision) << "moving the path moves every evaluation";
    ExpectNear(path.EvaluatePosition(0.0), {1, 0, 0}, 1e-5f);
}

TEST_F(PathSplineTest, DegeneratePathsEvaluateWithoutFault) {
    PathSpline& path = MakePath(SplineType::CatmullRom, {});
    path.transform().SetPosition({1, 2, 3});
    EXPECT_EQ(path.CalculateLength(), 0.0);
    // With no points the path evaluates to its object's position. A lone point answers for every
    // percentage: (4, 0, 4) moved by (1, 2, 3) is (5, 2, 7).
    ExpectNear(path.EvaluatePosition(0.5), {1, 2, 3}, 1e-6f);

    path.SetPoints(PointsAt({{4, 0, 4}}), Space::Local);
    ExpectNear(path.EvaluatePosition(0.5), {5, 2, 7}, 1e-6f);
    EXPECT_EQ(path.PercentToPointIndex(0.7), 0);

    // Coincident points, as when an exit line is first stacked on its anchor.
    path.SetPoints(PointsAt({{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}), Space::Local);
    EXPECT_EQ(path.CalculateLength(), 0.0);
    // With zero length there is no direction to normalise and no distance to divide by, so one
    // component each of forward, up and position is tested for NaN.
    const engine::SplineSample s = path.Evaluate(0.5);
    EXPECT_FALSE(std::isnan(s.forward.x) || std::isnan(s.up.y) || std::isnan(s.position.z));
}

}  // namespace
