/*
 * Checks ray queries against colliders: the first hit, whether there is a hit at all, and the list
 * of all hits. A table of single rays covers the shapes, scaling, reach and the colliders to be
 * skipped, running the first-hit and any-hit queries on each scene so that they must agree. The
 * remaining tests work on a row of spheres or on one body and look at order, reuse of the result
 * list, and how soon a query sees a moved, rescaled, disabled or destroyed collider.
 */
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "tests/engine/physics/physics_test_scene.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::Engine;
using engine::RaycastHit;
using engine::Vec3;
using engine::Physics::Raycast;
using engine::Physics::RaycastAll;
using engine::Physics::RaycastAny;
using physics_testing::AddBox;
using physics_testing::AddCapsule;
using physics_testing::AddSphere;

constexpr float kTolerance = 1e-3f;
// Fills the distance of cases that expect no hit; it is not compared, since the test returns
// before reaching the distance.
constexpr float kNoHit = -1.0f;

// Every ray here starts at the origin and looks along +z unless the case says otherwise.
struct RayCase {
    // Ends up in the test's name, so it must be unique and made of letters and digits.
    const char* name;
    std::function<void(Engine&)> build;
    float maxDistance;
    const char* expectedObject;  // nullptr: no hit
    float expectedDistance;
    // The defaults from here on let a case leave out its last fields; this one is a surface facing
    // straight back along the default ray.
    Vec3 expectedNormal{0.0f, 0.0f, -1.0f};
    Vec3 origin{0.0f};
    Vec3 direction{0.0f, 0.0f, 1.0f};
};

const RayCase kRayCases[] = {
    {"SphereFromOutside",
     [](Engine& e) {
         AddSphere(e, "ball", {0, 0, 5}, 1.0f);
     },
     100, "ball", 4.0f},
    {"SphereOffAxisHitsItsSurface",
     [](Engine& e) {
         // The ray passes 0.6 from the centre and meets the surface 0.8 before it, as 0.6² + 0.8²
         // = 1. That gives 5 - 0.8 = 4.2 and the slanted normal.
         AddSphere(e, "ball", {0.6f, 0, 5}, 1.0f);
     },
     100,
     "ball",
     4.2f,
     {-0.6f, 0.0f, -0.8f}},
    {"SphereMissedBeside",
     [](Engine& e) {
         // Passes 1.2 from the centre, beyond the radius of 1.
         AddSphere(e, "ball", {1.2f, 0, 5}, 1.0f);
     },
     100, nullptr, kNoHit},
    {"BoxFace",
     [](Engine& e) {
         AddBox(e, "box", {0, 0, 5}, {2, 2, 2});
     },
     100, "box", 4.0f},
    {"BoxTurnedShowsItsLongSide",
     [](Engine& e) {
         auto* box = AddBox(e, "box", {0, 0, 5}, {2, 2, 6});
         // The quarter turn lays the 6-unit side across the ray. The near face is then at 5 - 1 =
         // 4; unturned it would be at 2.
         box->transform().SetRotation(glm::angleAxis(glm::radians(90.0f), engine::kUp));
     },
     100, "box", 4.0f},
    {"CapsuleAlongZShowsItsTip",
     [](Engine& e) {
         // Half the height is 1.5 with the round end included, so the tip is at 3.5.
         AddCapsule(e, "pill", {0, 0, 5}, 0.5f, 3.0f, 2);
     },
     100, "pill", 3.5f},
    {"CapsuleAlongYShowsItsSide",
     [](Engine& e) {
         AddCapsule(e, "pill", {0, 0, 5}, 0.5f, 3.0f, 1);
     },
     100, "pill", 4.5f},
    {"CapsuleAlongXShowsItsSide",
     [](Engine& e) {
         AddCapsule(e, "pill", {0, 0, 5}, 0.5f, 3.0f, 0);
     },
     100, "pill", 4.5f},
    {"SphereScalesWithLargestAxis",
     [](Engine& e) {
         auto* ball = AddSphere(e, "ball", {0, 0, 5}, 0.5f);
         // The largest factor, 3, applies to the whole sphere and makes the radius 1.5. Using the
         // factor along the ray, 2, would give a distance of 4.
         ball->transform().SetLocalScale({1.0f, 3.0f, 2.0f});
     },
     100, "ball", 3.5f},
    {"CentreOffsetFollowsParentScale",
     [](Engine& e) {
         engine::SceneObject* parent = e.CreateObject("parent");
         parent->transform().SetPosition({0, 0, 3});
         parent->transform().SetLocalScale(Vec3{2.0f});
         // Stands at the parent's own world position; doubled, its centre offset puts the sphere
         // at z = 5, and the hit comes at 5 - 0.5 = 4.5.
         auto* ball = AddSphere(e, "ball", {0, 0, 3}, 0.25f, parent);
         ball->center = {0, 0, 1};  // 2 units out at this scale, radius 0.5
     },
     100, "ball", 4.5f},
    {"NearestOfTwo",
     [](Engine& e) {
         // Created before the near one, so taking the first collider found would give the wrong
         // answer.
         AddSphere(e, "far", {0, 0, 8}, 1.0f);
         AddSphere(e, "near", {0, 0, 5}, 1.0f);
     },
     100, "near", 4.0f},
    {"JustBeyondReach",
     [](Engine& e) {
         // The surface is at 4, so a reach of 3.99 falls short; the next case gets there with
         // 4.01.
         AddSphere(e, "ball", {0, 0, 5}, 1.0f);
     },
     3.99f, nullptr, kNoHit},
    {"JustWithinReach",
     [](Engine& e) {
         AddSphere(e, "ball", {0, 0, 5}, 1.0f);
     },
     4.01f, "ball", 4.0f},
    {"StartInsideSphereSkipsIt",
     [](Engine& e) {
         // Spans z from -0.5 to 1.5, so it holds the origin. Its far side is not reported either,
         // and the ray goes on to the next sphere.
         AddSphere(e, "around", {0, 0, 0.5f}, 1.0f);
         AddSphere(e, "ahead", {0, 0, 5}, 1.0f);
     },
     100, "ahead", 4.0f},
    {"StartInsideBoxSkipsIt",
     [](Engine& e) {
         AddBox(e, "around", {0, 0, 0}, {1, 1, 1});
         AddSphere(e, "ahead", {0, 0, 5}, 1.0f);
     },
     100, "ahead", 4.0f},
    {"StartInsideCapsuleSkipsIt",
     [](Engine& e) {
         // Runs from z = -1 to 3 around the start.
         AddCapsule(e, "around", {0, 0, 1}, 0.5f, 4.0f, 2);
         AddSphere(e, "ahead", {0, 0, 5}, 1.0f);
     },
     100, "ahead", 4.0f},
    {"StartInsideOnlyColliderHitsNothing",
     [](Engine& e) {
         AddSphere(e, "around", {0, 0, 0}, 2.0f);
     },
     100, nullptr, kNoHit},
    {"DisabledColliderIsNeverHit",
     [](Engine& e) {
         // It would be hit at 4 if it counted, so the expected 7 proves that the ray went through.
         AddSphere(e, "off", {0, 0, 5}, 1.0f)->SetEnabled(false);
         AddSphere(e, "behind", {0, 0, 8}, 1.0f);
     },
     100, "behind", 7.0f},
    {"InactiveObjectIsNeverHit",
     [](Engine& e) {
         AddSphere(e, "off", {0, 0, 5}, 1.0f)->object().SetActive(false);
         AddSphere(e, "behind", {0, 0, 8}, 1.0f);
     },
     100, "behind", 7.0f},
    {"SolidColliderIsHitToo",
     [](Engine& e) {
         AddSphere(e, "solid", {0, 0, 5}, 1.0f)->isTrigger = false;
     },
     100, "solid", 4.0f},
    {"RayDownOntoTheBoard",
     [](Engine& e) {
         // Straight down from y = 10 to the top of the sphere at y = 0.4, hence 9.6.
         AddSphere(e, "bone", {2, 0, 3}, 0.4f);
     },
     100,
     "bone",
     9.6f,
     {0.0f, 1.0f, 0.0f},
     {2, 10, 3},
     {0, -1, 0}},
    {"UnnormalisedDirection",
     [](Engine& e) {
         // The direction is 7 long, yet the distance comes back in world units and not in
         // multiples of that length.
         AddSphere(e, "ball", {0, 0, 5}, 1.0f);
     },
     100,
     "ball",
     4.0f,
     {0, 0, -1},
     {0, 0, 0},
     {0, 0, 7}},
};

// Lets GoogleTest show the case by name in its messages.
void PrintTo(const RayCase& c, std::ostream* os) {
    *os << c.name;
}

class RaycastTableTest : public testing_support::EngineTest,
                         public ::testing::WithParamInterface<RayCase> {};

TEST_P(RaycastTableTest, FirstHitAndAnyHitAgree) {
    const RayCase& c = GetParam();
    // No frame runs between building and asking, so the queries must see colliders that have just
    // been created.
    c.build(engine());
    RaycastHit hit;
    const bool found = Raycast(c.origin, c.direction, hit, c.maxDistance);
    EXPECT_EQ(RaycastAny(c.origin, c.direction, c.maxDistance), found);
    if (!c.expectedObject) {
        // The message names the object that was hit by mistake, or a question mark if the hit
        // holds none.
        EXPECT_FALSE(found) << "hit " << (hit.object() ? hit.object()->name() : "?");
        return;
    }
    ASSERT_TRUE(found);
    ASSERT_NE(hit.object(), nullptr);
    EXPECT_EQ(hit.object()->name(), c.expectedObject);
    EXPECT_NEAR(hit.distance, c.expectedDistance, kTolerance);
    // The reported point must agree with the reported distance. The direction is normalised first
    // because one case passes a longer one.
    const Vec3 along = c.origin + glm::normalize(c.direction) * hit.distance;
    EXPECT_NEAR(glm::distance(hit.point, along), 0.0f, kTolerance);
    EXPECT_NEAR(glm::distance(hit.normal, glm::normalize(c.expectedNormal)), 0.0f, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, RaycastTableTest, ::testing::ValuesIn(kRayCases),
                         [](const auto& param) { return std::string(param.param.name); });

class RaycastTest : public testing_support::EngineTest {
  protected:
    // Spheres of radius 0.5 centred 3, 6 and 9 units along +z.
    void BuildRow() {
        for (int i = 1; i <= 3; ++i) {
            row.push_back(AddSphere(engine(), "s" + std::to_string(i), {0, 0, 3.0f * i}, 0.5f));
        }
    }
    // Keeps the order of the hits, so comparing names also checks sorting by distance. The objects
    // must still be alive, as the pointers are used unchecked.
    static std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
        std::vector<std::string> names;
        for (const RaycastHit& h : hits) {
            names.push_back(h.object()->name());
        }
        return names;
    }
    std::vector<engine::SphereCollider*> row;
};

TEST_F(RaycastTest, AllHitsReturnsEveryColliderCrossedAndNothingBeyond) {
    BuildRow();
    // The third sphere begins at 8.5, just past the reach of 8; the first two begin at 2.5 and
    // 5.5.
    const auto hits = RaycastAll({0, 0, 0}, {0, 0, 1}, 8.0f);
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"s1", "s2"}));
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_NEAR(hits[0].distance, 2.5f, kTolerance);
    EXPECT_NEAR(hits[1].distance, 5.5f, kTolerance);
    EXPECT_EQ(Names(RaycastAll({0, 0, 0}, {0, 0, 1}, 100.0f)),
              (std::vector<std::string>{"s1", "s2", "s3"}));
}

TEST_F(RaycastTest, AllHitsSkipsDisabledAndTheColliderHoldingTheStart) {
    BuildRow();
    row[1]->SetEnabled(false);
    // Starts at the centre of s1, which is skipped for holding the start, while s2 is skipped for
    // being disabled.
    EXPECT_EQ(Names(RaycastAll({0, 0, 3}, {0, 0, 1}, 100.0f)), (std::vector<std::string>{"s3"}));
    row[1]->SetEnabled(true);
    EXPECT_EQ(Names(RaycastAll({0, 0, 3}, {0, 0, 1}, 100.0f)),
              (std::vector<std::string>{"s2", "s3"}));
}

TEST_F(RaycastTest, AllHitsIntoACallersListReusesIt) {
    BuildRow();
    // Starts with five empty hits, which must be replaced and not added to.
    std::vector<RaycastHit> hits(5);
    EXPECT_EQ(RaycastAll({0, 0, 0}, {0, 0, 1}, 4.0f, hits), 1);
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"s1"}));
    // A ray that misses must also clear the earlier result from the list.
    EXPECT_EQ(RaycastAll({0, 0, 0}, {0, 1, 0}, 4.0f, hits), 0);
    EXPECT_TRUE(hits.empty());
}

// The spheres of a body share broadphase boxes a few at a time; rays still meet them one by
// one, in order, and see the body at once where it moved.
TEST_F(RaycastTest, ABodysSpheresAreMetOneByOneAndFollowItAtOnce) {
    engine::SceneObject* body = engine().CreateObject("body");
    body->AddComponent<engine::Rigidbody>()->isKinematic = true;
    std::vector<std::string> names;
    for (int i = 0; i < 9; ++i) {
        names.push_back("b" + std::to_string(i));
        // Centres 1 apart with radius 0.4 leave gaps of 0.2, so the spheres are crossed one after
        // another from z = 2 to 10.
        AddSphere(engine(), names.back(), {0, 0, 2.0f + static_cast<float>(i)}, 0.4f, body);
    }
    Frames(1);
    EXPECT_EQ(Names(RaycastAll({0, 0, 0}, {0, 0, 1}, 100.0f)), names);
    RaycastHit hit;
    // From the other end the last sphere comes first: its surface is at 10.4, so the distance is
    // 20 - 10.4 = 9.6.
    ASSERT_TRUE(Raycast({0, 0, 20}, {0, 0, -1}, hit, 100.0f));
    EXPECT_EQ(hit.object()->name(), "b8");
    EXPECT_NEAR(hit.distance, 9.6f, kTolerance);
    // Begins at the centre of b4, so the list starts with b5.
    EXPECT_EQ(Names(RaycastAll({0, 0, 6}, {0, 0, 1}, 100.0f)),
              (std::vector<std::string>(names.begin() + 5, names.end())));
    // No frame follows, so both queries below must pick up the new place on their own.
    body->transform().SetPosition({3, 0, 0});
    EXPECT_FALSE(RaycastAny({0, 0, 0}, {0, 0, 1}, 100.0f));
    ASSERT_TRUE(Raycast({3, 0, 0}, {0, 0, 1}, hit, 100.0f));
    EXPECT_EQ(hit.object()->name(), "b0");
}

TEST_F(RaycastTest, QueriesSeeTransformsMovedSinceTheLastStep) {
    BuildRow();
    Frames(3);
    // The front surface moves from 2.5 to 1.0, and no step runs before the query.
    row[0]->transform().SetPosition({0, 0, 1.5f});
    row[2]->transform().SetPosition({5, 0, 9});  // out of the way
    RaycastHit hit;
    ASSERT_TRUE(Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f));
    EXPECT_NEAR(hit.distance, 1.0f, kTolerance);
    EXPECT_EQ(Names(RaycastAll({0, 0, 0}, {0, 0, 1}, 100.0f)),
              (std::vector<std::string>{"s1", "s2"}));
    // Moving a parent moves the collider under it.
    engine::SceneObject* holder = engine().CreateObject("holder");
    row[1]->transform().SetParent(&holder->transform());
    // Carries s2 from z = 6 to -4, behind the start, through its parent alone.
    holder->transform().SetPosition({0, 0, -10});
    EXPECT_EQ(Names(RaycastAll({0, 0, 0}, {0, 0, 1}, 100.0f)), (std::vector<std::string>{"s1"}));
}

TEST_F(RaycastTest, ScaleIsSeenAtOnceAndShapeFieldsFromTheNextStep) {
    BuildRow();
    Frames(2);
    RaycastHit hit;
    // The radius becomes 0.5 * 4 = 2, so the surface is at 3 - 2 = 1 without a step.
    row[0]->transform().SetLocalScale(Vec3{4.0f});
    ASSERT_TRUE(Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f));
    EXPECT_NEAR(hit.distance, 1.0f, kTolerance);
    // A plain field, unlike the scale set through the transform: the step below brings it into
    // effect. The radius is then 0.25 * 4 = 1 and the distance 2.
    row[0]->radius = 0.25f;
    engine().Step(engine::Time::kFixedStep);
    ASSERT_TRUE(Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f));
    EXPECT_NEAR(hit.distance, 2.0f, kTolerance);
    row[0]->radius = 0.5f;
    // Does for the changed radius what the step did above, without advancing time.
    engine::Physics::SyncTransforms();
    ASSERT_TRUE(Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f));
    EXPECT_NEAR(hit.distance, 1.0f, kTolerance);
}

TEST_F(RaycastTest, ADestroyedColliderIsNotHitEvenBeforeItIsGone) {
    BuildRow();
    // The removal is still pending at the first query; the second, after a frame, must give the
    // same answer.
    engine().Destroy(&row[0]->object());
    RaycastHit hit;
    ASSERT_TRUE(Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f));
    EXPECT_EQ(hit.object()->name(), "s2");
    Frames(1);
    ASSERT_TRUE(Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f));
    EXPECT_EQ(hit.object()->name(), "s2");
}

TEST_F(RaycastTest, HitReachesTheBodyOfItsCollider) {
    engine::SceneObject* snake = engine().CreateObject("snake");
    auto* body = snake->AddComponent<engine::Rigidbody>();
    AddSphere(engine(), "bone", {0, 0, 5}, 0.5f, snake);
    AddSphere(engine(), "wall", {0, 0, 9}, 0.5f);
    auto hits = RaycastAll({0, 0, 0}, {0, 0, 1}, 100.0f);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].rigidbody(), body);
    EXPECT_EQ(hits[1].rigidbody(), nullptr);
    engine().Destroy(snake);
    Frames(1);
    // The hits outlive the objects they name and then answer null, so a stored hit has to be
    // tested before use.
    EXPECT_EQ(hits[0].object(), nullptr);
    EXPECT_EQ(hits[0].rigidbody(), nullptr);
}

TEST_F(RaycastTest, NothingToHitWithoutColliders) {
    RaycastHit hit;
    // Leaves out the reach, so the queries' default applies here.
    EXPECT_FALSE(Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_FALSE(RaycastAny({0, 0, 0}, {0, 0, 1}));
    EXPECT_TRUE(RaycastAll({0, 0, 0}, {0, 0, 1}).empty());
}

TEST_F(RaycastTest, ZeroDirectionOrReachHitsNothing) {
    BuildRow();
    RaycastHit hit;
    // A zero vector has no direction to normalise, so the query must report a miss and not fail.
    EXPECT_FALSE(Raycast({0, 0, 0}, {0, 0, 0}, hit, 100.0f));
    EXPECT_FALSE(Raycast({0, 0, 0}, {0, 0, 1}, hit, 0.0f));
}

}  // namespace
