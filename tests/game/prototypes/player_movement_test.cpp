#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/input.h"
#include "engine/physics/rigidbody.h"
#include "game/prototypes/player_controller.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/vec_expect.h"

namespace {

using engine::Key;
using engine::Vec3;

// Steers the head every physics step, the way the demo scene does.
class Steer : public engine::Component {
  public:
    void FixedUpdate() override { GetComponent<game::PlayerController>()->Movement(); }
};

using PlayerMovementTest = testing_support::EngineTest;

// Each step turns the head by turningSpeed x input x step about its up and pushes it along the
// facing it had at the start of the step: speed x boost x step as velocity over a mass of 1.
TEST_F(PlayerMovementTest, EachStepTurnsThenPushesAlongTheFacingItHad) {
    struct Case {
        std::string what;
        std::vector<Key> held;
        float turnPerStep;  // degrees
        float boost;
    };
    const std::vector<Case> cases = {
        {"straight", {}, 0.0f, 1.0f},
        {"right", {Key::D}, 1.8f, 1.0f},
        {"left", {Key::Left}, -1.8f, 1.0f},
        {"dash", {Key::Space}, 0.0f, 1.6f},
        {"dash and turn", {Key::Right, Key::Space}, 1.8f, 1.6f},
    };
    constexpr int kSteps = 25;
    constexpr float kStep = 0.02f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine_.reset();
        engine_ = std::make_unique<engine::Engine>();
        engine::SceneObject* head = engine().CreateObject("head");
        head->AddComponent<engine::Rigidbody>()->isKinematic = true;
        auto* player = head->AddComponent<game::PlayerController>();
        player->speed = 100.0f;  // a velocity of 2 units a second
        player->turningSpeed = 90.0f;
        head->AddComponent<Steer>();
        auto& input = engine().System<engine::Input>();
        for (Key k : c.held) {
            input.SetKeyDown(k, true);
        }
        // The first frame starts the components after its physics step.
        engine().Step(engine::Time::kFixedStep);
        Vec3 expected{0.0f};
        for (int k = 0; k < kSteps; ++k) {
            const float yaw = glm::radians(c.turnPerStep * static_cast<float>(k));
            expected += Vec3{std::sin(yaw), 0.0f, std::cos(yaw)} * (2.0f * c.boost * kStep);
            engine().Step(engine::Time::kFixedStep);
        }
        testing_support::ExpectNear(head->transform().position(), expected, 1e-3f);
        const float yaw = c.turnPerStep * kSteps;
        testing_support::ExpectNear(
            head->transform().forward(),
            Vec3{std::sin(glm::radians(yaw)), 0.0f, std::cos(glm::radians(yaw))}, 1e-3f);
    }
}

}  // namespace
