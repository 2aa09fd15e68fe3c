#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "game/snakes/snake.h"
#include "game/snakes/trap.h"
#include "game/snakes/trap_template.h"
#include "tests/support/snake_board.h"

namespace {

using engine::Vec2;
using engine::Vec3;

class TrapTest : public testing_support::SnakeBoard {
  protected:
    // Route points the trap stood at, each once per stay.
    std::vector<int> WalkFor(game::Trap& trap, double seconds) {
        // The index is sampled after each frame, so a trap that steps in the first frame yields 1
        // as its first entry, while one that is held yields just {0}.
        std::vector<int> visited;
        const int frames = static_cast<int>(seconds * 60.0);
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            if (visited.empty() || visited.back() != trap.routeIndex()) {
                visited.push_back(trap.routeIndex());
            }
        }
        return visited;
    }
    // Counts trigger firings instead of reading the caught state, which could not tell a second
    // touch from the first.
    static int Caught(const game::Trap& trap) { return trap.animator->timesTriggered("Trapped"); }
};

TEST_F(TrapTest, WalksToTheEndAndBackReversingExactlyAtBothEnds) {
    // Steps come faster than the one-second glide, so on turning back the trap still lies on
    // the segment it is about to walk: its own parts must not hold it.
    game::Trap* trap = game::CreateTrap(engine(), {0.4f, {{-3, 0}, {-1, 0}, {1, 0}, {3, 0}}});
    // 3.9 s holds nine full step times of 0.4 s, and the first step does not wait for one, so a
    // tenth entry can follow the nine expected; hence only the prefix is compared.
    const std::vector<int> visited = WalkFor(*trap, 3.9);
    const std::vector<int> expected{1, 2, 3, 2, 1, 0, 1, 2, 3};
    ASSERT_GE(visited.size(), expected.size());
    EXPECT_EQ(std::vector<int>(visited.begin(), visited.begin() + long(expected.size())), expected);
    EXPECT_GE(trap->animator->timesTriggered("Move"), 9);
}

TEST_F(TrapTest, ARouteOfOnePointLeavesTheTrapStanding) {
    game::Trap* trap = game::CreateTrap(engine(), {0.2f, {{2, 2}}});
    RunFor(1.0);
    EXPECT_FALSE(trap->hasStepped());
    // A route point's second coordinate is world z; height stays 0.
    EXPECT_EQ(trap->transform().position(), (Vec3{2.0f, 0.0f, 2.0f}));
}

TEST_F(TrapTest, GlidesToEachRoutePointInOneSecond) {
    game::Trap* trap = game::CreateTrap(engine(), {1.5f, {{-2, 4}, {2, 4}}});
    Frames(1);
    EXPECT_EQ(trap->transform().position(), (Vec3{-2.0f, 0.0f, 4.0f}));
    // The first glide starts at once, so 63 frames cover its 60. The turn comes at 1.5 s, about
    // frame 91, and its glide is over by frame 153.
    Frames(62);
    EXPECT_NEAR(trap->transform().position().x, 2.0f, 1e-4f);
    Frames(90);  // the next step turns it back
    EXPECT_NEAR(trap->transform().position().x, -2.0f, 1e-4f);
}

TEST_F(TrapTest, WaitsWhileSomethingLiesAcrossItsNextStep) {
    // A wall, and a snake's body lying across the route; each holds the trap until it is gone.
    for (const bool snakeBody : {false, true}) {
        SCOPED_TRACE(snakeBody ? "snake body" : "wall");
        game::Trap* trap = game::CreateTrap(engine(), {0.5f, {{-3, 0}, {3, 0}}});
        engine::SceneObject* obstacle = snakeBody ? &MakeStandIn({0.0f, 0.0f, 0.0f})->object()
                                                  : MakeWall({0.0f, 0.0f}, {0.5f, 3.0f});
        EXPECT_EQ(WalkFor(*trap, 2.0), std::vector<int>{0});
        EXPECT_FALSE(trap->hasStepped());
        EXPECT_EQ(trap->transform().position(), (Vec3{-3.0f, 0.0f, 0.0f}));
        engine().Destroy(obstacle);
        Frames(1);
        // The first sampled frame must already show 1: the held step is taken promptly once the
        // way is free.
        EXPECT_EQ(WalkFor(*trap, 1.0).front(), 1);
        EXPECT_TRUE(trap->hasStepped());
        // The trap goes too, leaving the route empty for the second pass.
        engine().Destroy(&trap->object());
        Frames(1);
    }
}

TEST_F(TrapTest, CatchesATouchingSnakeOnlyOnceItHasStepped) {
    game::Trap* trap = game::CreateTrap(engine(), {0.5f, {{-3, 0}, {3, 0}}});
    engine::SceneObject* wall = MakeWall({0.0f, 0.0f}, {0.5f, 3.0f});
    game::Snake* early = MakeStandIn({9.0f, 0.0f, 9.0f});
    early->input = 0.1f;
    Frames(10);
    early->transform().SetPosition({-3.0f, 0.0f, 0.3f});
    Frames(10);
    EXPECT_FALSE(trap->caught());
    EXPECT_EQ(early->input, 0.1f);

    engine().Destroy(early->object().GetChild(0));
    engine().Destroy(wall);
    Frames(40);
    ASSERT_TRUE(trap->hasStepped());
    const Vec3 before = trap->transform().position();
    // At most 43 frames have passed since the wall went, fewer than a glide's 60, so the catch
    // happens in mid-glide.
    game::Snake* victim = MakeStandIn(before + Vec3{0.0f, 0.0f, 0.5f});
    victim->input = 0.1f;
    victim->isExit = true;  // leaving snakes are caught too
    Frames(3);
    EXPECT_TRUE(trap->caught());
    EXPECT_EQ(victim->input, 0.0f);
    EXPECT_EQ(Caught(*trap), 1);
    // Shut: it stays where it caught, and the walk starts no more glides.
    const Vec3 caughtAt = trap->transform().position();
    // 180 frames span six step times, so a walk still running would show up as a changed position.
    Frames(180);
    EXPECT_EQ(trap->transform().position(), caughtAt);
}

TEST_F(TrapTest, EveryFurtherTouchReportsAgain) {
    game::Trap* trap = game::CreateTrap(engine(), {0.3f, {{-3, 0}, {3, 0}}});
    Frames(40);
    const Vec3 at = trap->transform().position();
    game::Snake* snake = MakeStandIn(at);
    Frames(3);
    EXPECT_EQ(Caught(*trap), 1);
    // Moving away ends the contact, so coming back counts as a new touch; resting on the trap for
    // three frames counted once.
    snake->transform().SetPosition(at + Vec3{5.0f, 0.0f, 5.0f});
    Frames(3);
    snake->transform().SetPosition(at);
    Frames(3);
    EXPECT_EQ(Caught(*trap), 2);
}

}  // namespace
