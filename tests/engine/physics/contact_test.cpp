/*
 * Checks which colliders count as touching, and who hears of it and when. Scenes are built from
 * spheres, boxes and capsules, moved by their transforms and advanced one fixed step at a time.
 * Results are read in two ways: from a global event list filled by the ContactLog components, and
 * from the pair and collider counts of the physics world. The second half slides one shape past
 * another and compares the steps at which contact begins and ends with values worked out by
 * geometry.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "tests/engine/physics/physics_test_scene.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::Collider;
using engine::Rigidbody;
using engine::SceneObject;
using engine::SphereCollider;
using engine::Vec3;
using physics_testing::AddSphere;

// Shared by all tests in this program part and not emptied by itself, so each fixture or test
// clears it before relying on its contents.
std::vector<std::string> g_events;

// Writes "listener: Enter other" for every trigger callback it hears.
class ContactLog : public engine::Component {
  public:
    void OnTriggerEnter(Collider& other) override { Write("Enter", other); }
    void OnTriggerExit(Collider& other) override { Write("Exit", other); }

  private:
    // The second name is that of the collider's own object. A listener on a body therefore logs
    // the bone it met, such as B0, and not the body B.
    void Write(const char* what, Collider& other) {
        g_events.push_back(name() + ": " + what + " " + other.name());
    }
};

class ContactTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Events of the previous test would otherwise be counted in this one.
        g_events.clear();
    }

    // A body object with a rigid body, a log and bone spheres of radius 0.5 at the offsets.
    SceneObject* AddBody(const std::string& name, Vec3 at, const std::vector<Vec3>& bones) {
        SceneObject* body = engine().CreateObject(name);
        body->transform().SetPosition(at);
        body->AddComponent<Rigidbody>()->isKinematic = true;
        // The body has its own log besides those of its bones, so one touch is heard both by the
        // bone and by the body above it.
        body->AddComponent<ContactLog>();
        for (std::size_t i = 0; i < bones.size(); ++i) {
            SphereCollider* bone =
                AddSphere(engine(), name + std::to_string(i), at + bones[i], 0.5f, body);
            bone->object().AddComponent<ContactLog>();
            // Filled across calls in creation order: after two bodies of one bone each, index 0 is
            // the first body's bone and index 1 the second's.
            colliders.push_back(bone);
        }
        return body;
    }
    // Exactly one frame with one physics step, through the real loop.
    void Step(int count = 1) {
        for (int i = 0; i < count; ++i) {
            engine().Step(engine::Time::kFixedStep);
        }
    }
    // Takes the order out of the comparison, so the tests demand the right set of callbacks in a
    // step but no particular sequence.
    static std::vector<std::string> Sorted(std::vector<std::string> v) {
        std::sort(v.begin(), v.end());
        return v;
    }
    // Empties the list as it reads, so the next call returns just what happened since.
    std::vector<std::string> TakeEvents() {
        std::vector<std::string> out = Sorted(g_events);
        g_events.clear();
        return out;
    }
    std::vector<SphereCollider*> colliders;
};

// Two bodies of two bones each; bone i of one overlaps bone i of the other only. The bones of a
// body overlap each other too.
TEST_F(ContactTest, OneBeginAndOneEndPerTouchingPair) {
    // Bones facing each other are 0.9 apart, less than the radii's sum of 1. Crosswise it is the
    // root of 0.36 + 0.81, about 1.08, so those miss.
    SceneObject* a = AddBody("A", {0, 0, 0}, {{0, 0, 0}, {0.6f, 0, 0}});
    AddBody("B", {0, 0, 0.9f}, {{0, 0, 0}, {0.6f, 0, 0}});
    Step();
    // A pair yields four messages, one for each bone and one for each body, which makes eight for
    // two pairs.
    const std::vector<std::string> began{
        "A0: Enter B0", "A1: Enter B1", "A: Enter B0", "A: Enter B1",
        "B0: Enter A0", "B1: Enter A1", "B: Enter A0", "B: Enter A1",
    };
    EXPECT_EQ(TakeEvents(), Sorted(began));
    EXPECT_EQ(engine().System<engine::PhysicsWorld>().touchingPairCount(), 2);

    Step(3);
    EXPECT_TRUE(TakeEvents().empty()) << "a lasting contact begins once";

    a->transform().SetPosition({0, 0, -5});
    Step();
    const std::vector<std::string> ended{
        "A0: Exit B0", "A1: Exit B1", "A: Exit B0", "A: Exit B1",
        "B0: Exit A0", "B1: Exit A1", "B: Exit A0", "B: Exit A1",
    };
    EXPECT_EQ(TakeEvents(), Sorted(ended));
    Step(2);
    EXPECT_TRUE(TakeEvents().empty());
}

TEST_F(ContactTest, CollidersOfOneBodyNeverTouch) {
    // The centres are 0.3 or 0.6 apart, so all three spheres overlap, yet sharing a body rules the
    // pairs out.
    AddBody("A", {0, 0, 0}, {{0, 0, 0}, {0.3f, 0, 0}, {0.6f, 0, 0}});
    Step(3);
    EXPECT_TRUE(g_events.empty());
}

// A wall under a crowd: more box pairs than the collision world keeps ready-made, so most of
// their state comes from the heap. Every pair must begin, end and begin again all the same.
TEST_F(ContactTest, EveryPairOfACrowdOnAWallIsHeard) {
    constexpr int kSide = 20;  // 400 pairs
    // Reaches 20 units from the centre along x and z. It has no rigid body of its own; the crowd
    // brings the one a pair needs.
    physics_testing::AddBox(engine(), "wall", {0, 0, 0}, {40, 1, 40})->isTrigger = true;
    std::vector<Vec3> bones;
    for (int i = 0; i < kSide * kSide; ++i) {
        // The remainder gives the column and the integer division the row. Bone 0 sits at (-15, 0,
        // -15) and bone 399 at (13.5, 0, 13.5), all within the wall.
        bones.push_back({1.5f * static_cast<float>(i % kSide - kSide / 2), 0.0f,
                         1.5f * static_cast<float>(i / kSide - kSide / 2)});
    }
    SceneObject* crowd = AddBody("C", {0, 0, 0}, bones);
    engine::PhysicsWorld& world = engine().System<engine::PhysicsWorld>();
    // At 100 the nearest row is at z = 85, far off the wall, so all 400 pairs end together and
    // must all return on the way back.
    for (const float z : {0.0f, 100.0f, 0.0f, 100.0f, 0.0f}) {
        crowd->transform().SetPosition({0, 0, z});
        Step();
        EXPECT_EQ(world.touchingPairCount(), z == 0.0f ? kSide * kSide : 0) << "at z " << z;
    }
}

TEST_F(ContactTest, ABoneMovedIntoAnotherBodyStopsTouchingIt) {
    SceneObject* a = AddBody("A", {0, 0, 0}, {{0, 0, 0}});
    AddBody("B", {0, 0, 0.8f}, {{0, 0, 0}});
    Step();
    auto& world = engine().System<engine::PhysicsWorld>();
    ASSERT_EQ(world.touchingPairCount(), 1);
    // Under a joint of A, so the body is found two levels up.
    SceneObject* joint = engine().CreateObject("joint", &a->transform());
    // This is B's bone. Below A's joint it belongs to the same body as A's bone, and such a pair
    // does not count, even though the two were touching a step ago.
    colliders[1]->transform().SetParent(&joint->transform());
    Step();
    EXPECT_EQ(world.touchingPairCount(), 0);
    EXPECT_EQ(colliders[1]->attachedRigidbody(), a->GetComponent<Rigidbody>());
}

// Long bodies share broadphase boxes among neighbouring spheres; what touches is still decided
// sphere by sphere, with a sphere in the middle of a body switched off for a while.
TEST_F(ContactTest, LongBodiesTouchExactlyWhereTheirSpheresOverlap) {
    std::vector<Vec3> along;
    std::vector<Vec3> across;
    for (int i = 0; i < 10; ++i) {
        along.push_back({0.8f * static_cast<float>(i), 0, 0});
        // The ten centres run from z = -3.6 to 3.6, so two of them, at -0.4 and 0.4, come near
        // enough to A's line to touch it.
        across.push_back({0, 0, 0.8f * static_cast<float>(i) - 3.6f});
    }
    AddBody("A", {0, 0, 0}, along);
    SceneObject* b = AddBody("B", {-1.0f, 0, 0}, across);
    auto& world = engine().System<engine::PhysicsWorld>();
    int most = 0;
    for (int k = 0; k < 70; ++k) {
        b->transform().SetPosition({-1.0f + 0.13f * static_cast<float>(k), 0, 0});
        // Sphere 5 is A's, at x = 4. It is off from k = 20 to 44 and comes back at k = 45, when B
        // stands at 4.85 and still overlaps it, so contact must also begin by enabling alone.
        colliders[5]->SetEnabled(k < 20 || k >= 45);
        Step();
        // Counts the overlaps by brute force, each sphere of A (0 to 9) against each of B (10 to
        // 19). The limit is the squared sum of the radii, (0.5 + 0.5)² = 1.
        int expected = 0;
        for (int i = 0; i < 10; ++i) {
            for (int j = 10; j < 20; ++j) {
                const Vec3 apart = colliders[static_cast<std::size_t>(i)]->transform().position() -
                                   colliders[static_cast<std::size_t>(j)]->transform().position();
                expected += colliders[static_cast<std::size_t>(i)]->enabled() &&
                                    glm::dot(apart, apart) < 1.0f
                                ? 1
                                : 0;
            }
        }
        ASSERT_EQ(world.touchingPairCount(), expected) << "at step " << k;
        most = std::max(most, expected);
    }
    // Keeps the loop from passing on zeros alone. B's two near spheres can each reach at least two
    // of A's at once, which gives four.
    EXPECT_GE(most, 4);
}

TEST_F(ContactTest, APairNeedsABodyOnOneSide) {
    // The two walls are 0.5 apart and overlap, but neither has a rigid body, so nothing is
    // expected from them.
    AddSphere(engine(), "wallA", {10, 0, 0}, 0.5f)->object().AddComponent<ContactLog>();
    AddSphere(engine(), "wallB", {10, 0, 0.5f}, 0.5f)->object().AddComponent<ContactLog>();
    AddBody("A", {0, 0, 0}, {{0, 0, 0}});
    AddSphere(engine(), "post", {0, 0, 0.7f}, 0.5f)->object().AddComponent<ContactLog>();
    Step(2);
    // Three messages and not four, because the post has no body above it to hear a second one.
    EXPECT_EQ(TakeEvents(), Sorted({"A0: Enter post", "A: Enter post", "post: Enter A0"}));
}

TEST_F(ContactTest, OnlyTriggersReport) {
    AddBody("A", {0, 0, 0}, {{0, 0, 0}});
    SphereCollider* post = AddSphere(engine(), "post", {0, 0, 0.7f}, 0.5f);
    // With both sides solid, the overlap is silent. Making just the post a trigger again below is
    // enough for the pair to report.
    post->isTrigger = false;
    colliders[0]->isTrigger = false;
    Step(2);
    EXPECT_TRUE(g_events.empty());
    post->isTrigger = true;
    Step();
    // The post carries no log here, so its own callback leaves no trace in the list.
    EXPECT_EQ(TakeEvents(), Sorted({"A0: Enter post", "A: Enter post"}));
}

TEST_F(ContactTest, ADisabledColliderEndsWithoutCallbackAndStaysQuietUntilEnabled) {
    AddBody("A", {0, 0, 0}, {{0, 0, 0}});
    SceneObject* b = AddBody("B", {0, 0, 0.8f}, {{0, 0, 0}});
    Step();
    ASSERT_EQ(TakeEvents().size(), 4u);

    colliders[0]->SetEnabled(false);
    Step();
    EXPECT_TRUE(TakeEvents().empty()) << "disabling ends the contact silently";
    // Leaving and returning would produce an Exit and an Enter if the disabled collider still took
    // part.
    b->transform().SetPosition({0, 0, 5});
    Step();
    b->transform().SetPosition({0, 0, 0.8f});
    Step();
    EXPECT_TRUE(TakeEvents().empty()) << "a disabled collider takes part in nothing";
    EXPECT_EQ(engine().System<engine::PhysicsWorld>().touchingPairCount(), 0);

    // The spheres already overlap at this moment. Enabling starts a new contact with a full set of
    // Enter messages, though no Exit was ever sent for the old one.
    colliders[0]->SetEnabled(true);
    Step();
    EXPECT_EQ(TakeEvents(), Sorted({"A0: Enter B0", "A: Enter B0", "B0: Enter A0", "B: Enter A0"}));
}

TEST_F(ContactTest, ADestroyedColliderEndsWithoutCallback) {
    AddBody("A", {0, 0, 0}, {{0, 0, 0}});
    SceneObject* b = AddBody("B", {0, 0, 0.8f}, {{0, 0, 0}});
    Step();
    g_events.clear();
    engine().Destroy(b);
    Step(3);
    EXPECT_TRUE(g_events.empty());
    // Destroying the body took its bone along, so A's single sphere is what remains.
    EXPECT_EQ(engine().System<engine::PhysicsWorld>().colliderCount(), 1);
}

TEST_F(ContactTest, ARigidBodyAddedLaterJoinsItsColliders) {
    // Bones built first, the body put on afterwards, as a snake is assembled.
    SceneObject* snake = engine().CreateObject("snake");
    snake->AddComponent<ContactLog>();
    AddSphere(engine(), "bone0", {0, 0, 0}, 0.5f, snake);
    AddSphere(engine(), "bone1", {0, 0, 0.5f}, 0.5f, snake);
    // 0.7 from bone1, which overlaps, and 1.2 from bone0, which does not, so one message is
    // expected once the body exists.
    AddSphere(engine(), "post", {0, 0, 1.2f}, 0.5f);
    Step(2);
    EXPECT_TRUE(g_events.empty()) << "static colliders do not touch";
    // Nothing moves here. Adding the body must by itself make the existing colliders part of it
    // and start the contact.
    snake->AddComponent<Rigidbody>();
    Step();
    EXPECT_EQ(TakeEvents(), Sorted({"snake: Enter post"}));
}

TEST_F(ContactTest, AMoveInThePhysicsStepCallbackTouchesInThatStep) {
    // Steps forward 0.1 along z in every physics-step callback, as a sliding snake would.
    class Crawler : public engine::Component {
      public:
        void FixedUpdate() override {
            ++steps;
            transform().Translate({0, 0, 0.1f});
        }
        // Holds the number of moves made so far, which shows whether the contact was found in the
        // same step as the move that caused it.
        void OnTriggerEnter(Collider&) override { enteredAtStep = steps; }
        int steps = 0;
        int enteredAtStep = -1;
    };
    SceneObject* a = AddBody("A", {0, 0, 0}, {{0, 0, 0}});
    auto* crawler = a->AddComponent<Crawler>();
    AddSphere(engine(), "post", {0, 0, 1.25f}, 0.5f);
    // Runs one step past the expected contact, so an engine that noticed it a step late would
    // record 4.
    Step(4);
    // Apart by 1.25 - 0.1 k; they overlap from k = 3 on, the step whose callback made the move.
    EXPECT_EQ(crawler->enteredAtStep, 3);
}

TEST_F(ContactTest, CallbacksMayDestroyAndDisableColliders) {
    // A listener that switches off whatever it touches, while other pairs are still to be sent.
    class Eater : public engine::Component {
      public:
        void OnTriggerEnter(Collider& other) override {
            ++eaten;
            // Disables and destroys the other collider in the middle of delivery, so the remaining
            // pairs must still arrive although the world has changed beneath them.
            other.SetEnabled(false);
            engine().Destroy(&other.object());
        }
        int eaten = 0;
    };
    SceneObject* head = engine().CreateObject("head");
    head->AddComponent<Rigidbody>();
    auto* eater = head->AddComponent<Eater>();
    AddSphere(engine(), "mouth", {0, 0, 0}, 1.0f, head);
    for (int i = 0; i < 4; ++i) {
        // The farthest crumb is about 0.78 from the mouth, within the radii's sum of 1.3, so all
        // four touch in the first step.
        AddSphere(engine(), "crumb" + std::to_string(i), {0.2f * static_cast<float>(i), 0, 0.5f},
                  0.3f);
    }
    Step(3);
    // Exactly four also means that no crumb was reported again in the later steps.
    EXPECT_EQ(eater->eaten, 4);
    EXPECT_EQ(engine().System<engine::PhysicsWorld>().colliderCount(), 1);
}

}  // namespace

namespace {

// A moving body's collider slides along x past a static collider, 0.04 a step; the contact must
// begin at the first step the shapes overlap and end at the first step they no longer do.
struct PassCase {
    // Becomes part of the test's name, so it must be unique in the table and made of letters and
    // digits.
    const char* name;
    // Puts its collider on the mover itself, so that it travels with the body.
    std::function<Collider*(engine::Engine&, SceneObject& mover)> moving;
    std::function<Collider*(engine::Engine&)> still;
    float overlapBelow;  // the shapes overlap while |x| is below this
};

// GoogleTest finds this by argument lookup and prints the case's name in place of its raw bytes.
void PrintTo(const PassCase& c, std::ostream* os) {
    *os << c.name;
}

Collider* MovingSphere(engine::Engine&, SceneObject& mover) {
    auto* c = mover.AddComponent<SphereCollider>();
    c->radius = 0.5f;
    return c;
}

const PassCase kPasses[] = {
    {"SphereBySphere", MovingSphere,
     [](engine::Engine& e) -> Collider* {
         // Touching needs x² + 0.6² below 1, so |x| below 0.8.
         return AddSphere(e, "still", {0, 0, 0.6f}, 0.5f);
     },
     0.8f},
    {"SphereByBoxCorner", MovingSphere,
     [](engine::Engine& e) -> Collider* {
         // The near face is at z = 0.2 and the corner at x = 0.5. The sphere reaches the root of
         // 0.25 - 0.04 past the corner, giving about 0.958.
         auto* box = physics_testing::AddBox(e, "still", {0, 0, 0.7f}, {1, 1, 1});
         box->isTrigger = true;
         return box;
     },
     0.5f + std::sqrt(0.21f)},
    {"SphereByCapsuleEnd", MovingSphere,
     [](engine::Engine& e) -> Collider* {
         // Lies along x with its core ending at 1 - 0.3 = 0.7. The radii sum to 0.8, so at z = 0.5
         // the rounded end adds the root of 0.64 - 0.25.
         auto* pill = physics_testing::AddCapsule(e, "still", {0, 0, 0.5f}, 0.3f, 2.0f, 0);
         pill->isTrigger = true;
         return pill;
     },
     0.7f + std::sqrt(0.39f)},
    {"BoxByBox",
     [](engine::Engine&, SceneObject& mover) -> Collider* {
         auto* c = mover.AddComponent<engine::BoxCollider>();
         c->size = {1, 1, 1};
         return c;
     },
     [](engine::Engine& e) -> Collider* {
         // The boxes share half a unit along z all the time, so x alone decides, at 0.5 + 0.5.
         auto* box = physics_testing::AddBox(e, "still", {0, 0, 0.5f}, {1, 1, 1});
         box->isTrigger = true;
         return box;
     },
     1.0f},
};

class PassByTest : public testing_support::EngineTest,
                   public ::testing::WithParamInterface<PassCase> {};

TEST_P(PassByTest, BeginsAndEndsWhereTheShapesMeetAndPart) {
    const PassCase& c = GetParam();
    g_events.clear();
    SceneObject* mover = engine().CreateObject("mover");
    mover->AddComponent<Rigidbody>();
    mover->AddComponent<ContactLog>();
    c.moving(engine(), *mover)->isTrigger = true;
    c.still(engine());
    int expectedEnter = -1;
    int expectedExit = -1;
    std::vector<int> enters;
    std::vector<int> exits;
    for (int k = 0; k <= 110; ++k) {
        // Runs from -2.02 to 2.38. The spheres should enter at k = 31 (x = -0.78) and part at k =
        // 71 (x = 0.82). The odd 0.02 keeps x off the limits 0.8 and 1.0, where rounding would
        // decide.
        const float x = -2.02f + 0.04f * static_cast<float>(k);
        const bool overlap = std::abs(x) < c.overlapBelow;
        if (overlap && expectedEnter < 0) {
            expectedEnter = k;
        }
        // Waits for the first overlap, so the gap before the approach is not taken for the exit.
        if (!overlap && expectedEnter >= 0 && expectedExit < 0) {
            expectedExit = k;
        }
        mover->transform().SetPosition({x, 0, 0});
        // Cleared for each step, so whatever is found afterwards belongs to step k.
        g_events.clear();
        engine().Step(engine::Time::kFixedStep);
        for (const std::string& e : g_events) {
            (e.find("Enter") != std::string::npos ? enters : exits).push_back(k);
        }
    }
    // Comparing whole lists checks the step and also that there was a single message. Collider and
    // body share one object here, so its log must hear the contact once.
    EXPECT_EQ(enters, std::vector<int>{expectedEnter});
    EXPECT_EQ(exits, std::vector<int>{expectedExit});
}

INSTANTIATE_TEST_SUITE_P(Shapes, PassByTest, ::testing::ValuesIn(kPasses),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
