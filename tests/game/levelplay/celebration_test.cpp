/*
 * Checks that a celebration hung under the camera stays hidden until activated, throws confetti,
 * and hides itself again once the particles are gone, so that activating it is all a caller has to
 * do.
 */
#include <gtest/gtest.h>

#include "engine/core/camera.h"
#include "engine/render/particle_burst.h"
#include "game/levelplay/celebration.h"
#include "tests/support/engine_fixture.h"

namespace {

using CelebrationTest = testing_support::EngineTest;

// Sums over the direct children; each one must carry a ParticleBurst, as the result of
// GetComponent is used unchecked.
int Flying(const engine::SceneObject& celebration) {
    int alive = 0;
    for (const engine::Transform* cannon : celebration.transform().children()) {
        alive += cannon->object().GetComponent<engine::ParticleBurst>()->aliveCount();
    }
    return alive;
}

TEST_F(CelebrationTest, ThrowsConfettiEachTimeItIsShown) {
    engine::SceneObject* eye = engine().CreateObject("Main Camera");
    eye->transform().SetPosition({0.0f, 30.0f, 0.0f});
    eye->transform().SetRotation(engine::LookRotation(-engine::kUp, engine::kForward));
    eye->AddComponent<engine::Camera>();
    engine::SceneObject* celebration = game::CreateCelebration(engine(), eye->transform());
    ASSERT_EQ(eye->transform().GetChild(0), &celebration->transform());
    Frames(2);
    EXPECT_FALSE(celebration->activeSelf());

    // The second pass shows that a spent celebration bursts again, not just the first time.
    for (int completion = 0; completion < 2; ++completion) {
        SCOPED_TRACE(completion);
        celebration->SetActive(true);
        Frames(3);
        EXPECT_GT(Flying(*celebration), 100);
        RunFor(3.5);
        // Spent: hidden again, ready for the next completion.
        EXPECT_EQ(Flying(*celebration), 0);
        EXPECT_FALSE(celebration->activeSelf());
    }
}

}  // namespace
