#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/rigidbody.h"
#include "tests/engine/physics/physics_test_scene.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/vec_expect.h"

namespace {

using engine::ForceMode;
using engine::Rigidbody;
using engine::SceneObject;
using engine::Vec3;

int g_enters = 0;

class CountEnters : public engine::Component {
  public:
    void OnTriggerEnter(engine::Collider&) override { ++g_enters; }
};

// Zeroes the velocity and pushes forward in its physics-step callback, every step: the pattern a
// steered body uses for a constant speed.
class PushEveryStep : public engine::Component {
  public:
    Vec3 push{0.0f};
    void FixedUpdate() override {
        auto* body = GetComponent<Rigidbody>();
        body->SetVelocity(Vec3{0.0f});
        body->AddForce(push, ForceMode::Impulse);
    }
};

class RigidbodyMotionTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_enters = 0;
    }
    Rigidbody* AddBody(Vec3 at) {
        SceneObject* o = engine().CreateObject("body");
        o->transform().SetPosition(at);
        auto* body = o->AddComponent<Rigidbody>();
        body->isKinematic = true;
        return body;
    }
    // One frame holding exactly one physics step.
    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            engine().Step(engine::Time::kFixedStep);
        }
    }
};

TEST_F(RigidbodyMotionTest, VelocityCarriesTheBodyOneStepAtATime) {
    Rigidbody* body = AddBody({1, 0, 0});
    body->SetVelocity({2, 0, -1});
    Steps(5);
    testing_support::ExpectNear(body->transform().position(), Vec3{1.2f, 0.0f, -0.1f});
    body->SetVelocity(Vec3{0.0f});
    Steps(3);
    testing_support::ExpectNear(body->transform().position(), Vec3{1.2f, 0.0f, -0.1f});
    EXPECT_FALSE(body->inMotion());
}

// The velocity a push leaves after one step, by mode and mass.
TEST_F(RigidbodyMotionTest, PushesChangeTheVelocityByModeAndMass) {
    struct Case {
        ForceMode mode;
        Vec3 push;
        float mass;
        Vec3 velocity;
    };
    const std::vector<Case> cases = {
        {ForceMode::Impulse, {2, 0, 0}, 1.0f, {2, 0, 0}},
        {ForceMode::Impulse, {2, 0, 0}, 4.0f, {0.5f, 0, 0}},
        {ForceMode::Force, {0, 0, 50}, 1.0f, {0, 0, 1}},  // over one step of 0.02 s
        {ForceMode::Force, {0, 0, 50}, 2.0f, {0, 0, 0.5f}},
        {ForceMode::Impulse, {3, 0, 0}, 0.0f, {3, 0, 0}},  // massless: taken as 1
    };
    for (const Case& c : cases) {
        Rigidbody* body = AddBody({0, 0, 0});
        body->mass = c.mass;
        body->AddForce(c.push, c.mode);
        Steps(1);
        SCOPED_TRACE("mass " + std::to_string(c.mass));
        testing_support::ExpectNear(body->velocity(), c.velocity);
        testing_support::ExpectNear(body->transform().position(), c.velocity * 0.02f);
        engine().Destroy(&body->object());
    }
}

TEST_F(RigidbodyMotionTest, MovesWaitForThePhysicsStep) {
    Rigidbody* body = AddBody({0, 0, 0});
    const engine::Quat turn = glm::angleAxis(glm::radians(90.0f), engine::kUp);
    body->MoveRotation(turn);
    body->MovePosition({0, 0, 5});
    testing_support::ExpectNear(body->transform().position(), Vec3{0.0f});
    // A frame too short for a step leaves the body where it was.
    engine().Step(0.005);
    testing_support::ExpectNear(body->transform().forward(), engine::kForward);
    Steps(1);
    testing_support::ExpectNear(body->transform().forward(), engine::kRight);
    testing_support::ExpectNear(body->transform().position(), Vec3{0, 0, 5});
}

// The push of a physics-step callback moves the body in that same step, before contacts are
// looked for: the body's trigger meets the static one on the step it reaches it.
TEST_F(RigidbodyMotionTest, BodiesMoveBeforeContactsInTheSameStep) {
    Rigidbody* body = AddBody({0, 0, 0});
    body->object().AddComponent<CountEnters>();
    auto* pusher = body->object().AddComponent<PushEveryStep>();
    pusher->push = Vec3{10, 0, 0};  // 10 units a second: 0.2 a step
    physics_testing::AddSphere(engine(), "probe", {0, 0, 0}, 0.1f, &body->object());
    physics_testing::AddSphere(engine(), "gate", {1.1f, 0, 0}, 0.1f);
    // The first frame starts the pusher after its physics step; after frame k the probe is at
    // 0.2 (k - 1) and touches the gate (reach 0.2) from x = 0.9 on.
    Steps(5);
    EXPECT_EQ(g_enters, 0);
    Steps(1);
    EXPECT_EQ(g_enters, 1);
    testing_support::ExpectNear(body->transform().position(), Vec3{1.0f, 0.0f, 0.0f});
}

TEST_F(RigidbodyMotionTest, DisabledOrDestroyedBodiesStayPut) {
    Rigidbody* body = AddBody({0, 0, 0});
    body->SetVelocity({1, 0, 0});
    Steps(1);
    body->SetEnabled(false);
    Steps(3);
    testing_support::ExpectNear(body->transform().position(), Vec3{0.02f, 0.0f, 0.0f});
    // Enabled again, it goes on with the velocity it kept.
    body->SetEnabled(true);
    Steps(1);
    testing_support::ExpectNear(body->transform().position(), Vec3{0.04f, 0.0f, 0.0f});
    engine().Destroy(&body->object());
    Steps(2);
    EXPECT_EQ(engine().Find("body"), nullptr);
}

}  // namespace
