/*
 * Checks the scene tree: parent and child links, world placement, active state, component lookups,
 * references, templates and tags, and beside them seeded random numbers and Euler angles. The
 * tests hold objects as raw pointers, which stay usable until the frame that destroys them has
 * ended; after that a Ref to them reads empty. Destroy marks an object at once, which lookups
 * already respect, and Frames(1) completes the removal.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/constants.hpp>

#include "engine/core/random.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/vec_expect.h"

namespace {

using engine::Component;
using engine::Quat;
using engine::Vec3;
using testing_support::EngineTest;

// Two empty types, so that lookups by type can be told apart.
class Marker : public Component {};
class Other : public Component {};

void ExpectVec(Vec3 actual, Vec3 expected) {
    testing_support::ExpectNear(actual, expected);
}

// A positive angle turns +z towards +x, so Yaw(90) faces +x.
Quat Yaw(float degrees) {
    return glm::angleAxis(glm::radians(degrees), engine::kUp);
}

using ObjectTest = EngineTest;

TEST_F(ObjectTest, ChildrenKeepOrderAndAreFoundByIndexAndName) {
    auto* root = engine().CreateObject("root");
    auto* a = engine().CreateObject("a", &root->transform());
    auto* b = engine().CreateObject("b", &root->transform());
    engine().CreateObject("leaf", &b->transform());
    EXPECT_EQ(root->childCount(), 2);
    EXPECT_EQ(root->GetChild(0), a);
    EXPECT_EQ(root->GetChild(1), b);
    EXPECT_EQ(root->GetChild(2), nullptr);
    EXPECT_EQ(b->transform().GetSiblingIndex(), 1);
    // Stops here on null, because the next line goes through the result. Each slash in the path
    // goes one level down.
    ASSERT_NE(root->transform().Find("b/leaf"), nullptr);
    EXPECT_EQ(root->transform().Find("b/leaf")->object().name(), "leaf");
    EXPECT_EQ(root->transform().Find("missing"), nullptr);
}

TEST_F(ObjectTest, WorldPlacementComposesParentRotationAndScale) {
    auto* parent = engine().CreateObject("parent");
    parent->transform().SetLocalPosition({10, 0, 0});
    parent->transform().SetLocalRotation(Yaw(90));
    parent->transform().SetLocalScale({2, 2, 2});
    auto* child = engine().CreateObject("child", &parent->transform());
    child->transform().SetLocalPosition({0, 0, 1});
    // +z rotated 90 degrees about +y points along +x; scaled by 2.
    ExpectVec(child->transform().position(), {12, 0, 0});
    ExpectVec(child->transform().forward(), {1, 0, 0});
    ExpectVec(child->transform().lossyScale(), {2, 2, 2});
    // World -z is the parent's local +x after the turn, halved by the scale.
    child->transform().SetPosition({10, 0, -4});
    ExpectVec(child->transform().localPosition(), {2, 0, 0});
}

TEST_F(ObjectTest, ReparentingKeepsOrDropsWorldPlacement) {
    struct Case {
        bool keepWorld;
        Vec3 expectedWorld;
    };
    // Keeping the world place leaves (1, 2, 3). Dropping it keeps those numbers as the local
    // position, so under a parent at (5, 0, 0) the object lands at (6, 2, 3).
    for (const Case& c : {Case{true, {1, 2, 3}}, Case{false, {6, 2, 3}}}) {
        SCOPED_TRACE(c.keepWorld);
        auto* target = engine().CreateObject("target");
        target->transform().SetPosition({5, 0, 0});
        auto* obj = engine().CreateObject("obj");
        obj->transform().SetPosition({1, 2, 3});
        obj->transform().SetParent(&target->transform(), c.keepWorld);
        ExpectVec(obj->transform().position(), c.expectedWorld);
        EXPECT_EQ(obj->parent(), target);
        // Detaching keeps the world place in both cases, so the position must not change again.
        obj->transform().SetParent(nullptr, true);
        EXPECT_EQ(target->childCount(), 0);
        ExpectVec(obj->transform().position(), c.expectedWorld);
    }
}

TEST_F(ObjectTest, ReparentingUnderOwnDescendantIsRefused) {
    auto* a = engine().CreateObject("a");
    auto* b = engine().CreateObject("b", &a->transform());
    // This would close a loop of a under b under a; the call is ignored and both links stay as
    // they were.
    a->transform().SetParent(&b->transform());
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(b->parent(), a);
}

TEST_F(ObjectTest, LookAtTurnsForwardTowardTheTargetWithUpHint) {
    auto* obj = engine().CreateObject("eye");
    obj->transform().SetPosition({1, 0, 1});
    // The argument is a point, not a direction: from (1, 0, 1) to (1, 0, 5) is +z.
    obj->transform().LookAt({1, 0, 5});
    ExpectVec(obj->transform().forward(), {0, 0, 1});
    obj->transform().LookAt({-3, 0, 1});
    ExpectVec(obj->transform().forward(), {-1, 0, 0});
    ExpectVec(obj->transform().up(), {0, 1, 0});
    // Looking straight down with +z as up, as the board camera does: right stays +x.
    obj->transform().LookAt({1, -10, 1}, {0, 0, 1});
    ExpectVec(obj->transform().forward(), {0, -1, 0});
    ExpectVec(obj->transform().up(), {0, 0, 1});
    // Right is up x forward: (0, 0, 1) x (0, -1, 0) = (1, 0, 0). With +y as up the two would lie
    // on one line and the product would be zero, which is why this view needs its own up.
    ExpectVec(obj->transform().right(), {1, 0, 0});
}

TEST_F(ObjectTest, ActiveInHierarchyFollowsEveryAncestor) {
    auto* a = engine().CreateObject("a");
    auto* b = engine().CreateObject("b", &a->transform());
    auto* c = engine().CreateObject("c", &b->transform());
    a->SetActive(false);
    EXPECT_FALSE(c->activeInHierarchy());
    EXPECT_TRUE(c->activeSelf());
    b->SetActive(false);
    a->SetActive(true);
    // The flag of b still blocks the path from c to the root, although a is active again.
    EXPECT_FALSE(c->activeInHierarchy());
    b->SetActive(true);
    EXPECT_TRUE(c->activeInHierarchy());
    // Without a parent, c depends on its own flag, so switching a off no longer reaches it.
    c->transform().SetParent(nullptr);
    a->SetActive(false);
    EXPECT_TRUE(c->activeInHierarchy());
}

TEST_F(ObjectTest, ComponentLookups) {
    auto* root = engine().CreateObject("root");
    root->AddComponent<Marker>();
    auto* child = engine().CreateObject("child", &root->transform());
    auto* other = child->AddComponent<Other>();
    EXPECT_EQ(child->GetComponent<Marker>(), nullptr);
    // Walks up past the child, which has no Marker, to the one on the root.
    EXPECT_EQ(child->GetComponentInParent<Marker>(), root->GetComponent<Marker>());
    EXPECT_EQ(root->GetComponentInChildren<Other>(), other);
    EXPECT_EQ(engine().FindComponent<Other>(), other);
    child->SetActive(false);
    EXPECT_EQ(engine().FindComponent<Other>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Other>(), nullptr);
    // The true argument lets the search include inactive objects.
    EXPECT_EQ(root->GetComponentInChildren<Other>(true), other);
    EXPECT_EQ(engine().Find("child"), nullptr);
    EXPECT_EQ(engine().Find("root"), root);
}

TEST_F(ObjectTest, ReferencesReadEmptyAfterDestructionIncludingChildren) {
    auto* root = engine().CreateObject("root");
    auto* child = engine().CreateObject("child", &root->transform());
    auto childRef = child->ref();
    auto compRef = child->AddComponent<Marker>()->refAs<Marker>();
    // A Ref to a derived type converts to a Ref to its base, and both must go empty together.
    engine::Ref<Component> asBase = compRef;
    engine().Destroy(root);
    EXPECT_TRUE(childRef);  // still there until the frame ends
    // The mark reaches the children at once, though just the root was passed to Destroy.
    EXPECT_TRUE(child->isDestroying());
    Frames(1);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(compRef);
    EXPECT_FALSE(asBase);
    EXPECT_EQ(compRef.get(), nullptr);
    EXPECT_EQ(engine().objectCount(), 0u);
}

TEST_F(ObjectTest, DestroyingAComponentLeavesItsObject) {
    auto* obj = engine().CreateObject("obj");
    auto* marker = obj->AddComponent<Marker>();
    auto ref = marker->refAs<Marker>();
    engine().Destroy(marker);
    // The lookup skips a marked component before the frame has ended.
    EXPECT_EQ(obj->GetComponent<Marker>(), nullptr);
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(obj->ref());
    EXPECT_TRUE(obj->components().empty());
}

TEST_F(ObjectTest, DestroyedChildLeavesItsParentsChildList) {
    auto* root = engine().CreateObject("root");
    auto* a = engine().CreateObject("a", &root->transform());
    engine().CreateObject("b", &root->transform());
    engine().Destroy(a);
    Frames(1);
    ASSERT_EQ(root->childCount(), 1);
    EXPECT_EQ(root->GetChild(0)->name(), "b");
}

TEST_F(ObjectTest, TemplatesBuildFreshTreesAtThePlacementGiven) {
    // A template is a callable that builds a tree and returns its root; Instantiate places that
    // root, and the children follow through their local positions.
    engine::ObjectTemplate tmpl = [](engine::Engine& e) {
        auto* r = e.CreateObject("bone");
        e.CreateObject("tip", &r->transform())->transform().SetLocalPosition({0, 0, 1});
        return r;
    };
    auto* one = engine().Instantiate(tmpl, {3, 0, 0}, Yaw(90));
    auto* two = engine().Instantiate(tmpl, {0, 0, 0}, engine::IdentityQuat());
    EXPECT_NE(one, two);
    // Yaw(90) turns the tip's (0, 0, 1) into (1, 0, 0), which is added to the root's (3, 0, 0).
    ExpectVec(one->GetChild(0)->transform().position(), {4, 0, 0});
    ExpectVec(two->GetChild(0)->transform().position(), {0, 0, 1});
}

}  // namespace

namespace {

TEST(RandomTest, SameSeedSameDrawsOtherSeedOtherDraws) {
    auto draw = [](std::uint64_t seed) {
        // The generator is shared static state, so seeding restarts it; equal seeds must then
        // repeat all nine draws.
        engine::Random::Seed(seed);
        std::vector<float> values;
        for (int i = 0; i < 8; ++i) {
            values.push_back(engine::Random::Range(-5.0f, 5.0f));
        }
        // Integer arguments pick the overload that leaves out its upper bound, so this draws 0, 1
        // or 2.
        values.push_back(static_cast<float>(engine::Random::Range(0, 3)));
        return values;
    };
    EXPECT_EQ(draw(7), draw(7));
    EXPECT_NE(draw(7), draw(8));
    engine::Random::Seed(3);
    for (int i = 0; i < 200; ++i) {
        const int v = engine::Random::Range(0, 3);
        ASSERT_TRUE(v >= 0 && v < 3);
    }
}

// Angles as three numbers, round trip and the heading on a flat board.
TEST(EulerTest, AnglesRoundTripAndYawIsTheHeading) {
    // Angles come back within 0 to 360, so the inputs stay there too: -10 would return as 350 and
    // fail the comparison.
    const std::vector<Vec3> angles = {{0, 0, 0},    {0, 90, 0},    {0, 270, 0},
                                      {30, 45, 10}, {350, 120, 5}, {10, 200, 300}};
    for (const Vec3& a : angles) {
        const Vec3 back = engine::EulerAngles(engine::FromEulerAngles(a));
        ExpectVec(back, a);
    }
    // A turn about up alone moves only the yaw; yaw 90 faces +x.
    ExpectVec(engine::EulerAngles(Yaw(-30)), {0, 330, 0});
    ExpectVec(engine::FromEulerAngles({0, 90, 0}) * engine::kForward, engine::kRight);
}

TEST_F(ObjectTest, TagsFindActiveObjectsOnly) {
    auto* a = engine().CreateObject("a");
    auto* b = engine().CreateObject("b");
    auto* c = engine().CreateObject("c");
    a->SetTag("Collectable");
    b->SetTag("Collectable");
    c->SetTag("Player");
    b->SetActive(false);
    EXPECT_EQ(engine().FindAllWithTag("Collectable"), std::vector<engine::SceneObject*>{a});
    engine().Destroy(a);
    // The tag lookup, too, drops a marked object without waiting for the frame to end.
    EXPECT_TRUE(engine().FindAllWithTag("Collectable").empty());
}

}  // namespace
