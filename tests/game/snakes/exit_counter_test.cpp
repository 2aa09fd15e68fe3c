/*
 * Runs an ExitCounter in front of a real camera and counts its log lines as the object goes out of
 * view and comes back.
 */
#include <gtest/gtest.h>

#include "engine/core/camera.h"
#include "engine/core/log.h"
#include "engine/mesh/renderer.h"
#include "engine/render/primitives.h"
#include "game/snakes/exit_counter.h"
#include "tests/support/engine_fixture.h"

namespace {

using ExitCounterTest = testing_support::EngineTest;

TEST_F(ExitCounterTest, SaysCalledEachTimeItsObjectLeavesEveryView) {
    engine::SceneObject* eye = engine().CreateObject("camera");
    // Looks straight down from 20 units up, so the origin is in the middle of the view and z = 40
    // lies about 63 degrees off its axis.
    eye->transform().SetPositionAndRotation({0, 20, 0},
                                            engine::LookRotation({0, -1, 0}, {0, 0, 1}));
    eye->AddComponent<engine::Camera>();
    engine::SceneObject* thing = engine().CreateObject("thing");
    thing->AddComponent<engine::MeshRenderer>()->mesh = engine::MakePlane(1.0f, 1.0f);
    thing->AddComponent<game::ExitCounter>();

    Frames(2);
    EXPECT_EQ(engine::Log::CountContaining("Called"), 0);
    for (int round = 1; round <= 2; ++round) {
        thing->transform().SetPosition({0, 0, 40});
        Frames(2);
        // The total equals the round, so neither staying outside nor coming back may add a line.
        EXPECT_EQ(engine::Log::CountContaining("Called"), round);
        thing->transform().SetPosition({0, 0, 0});
        Frames(2);
    }
}

}  // namespace
