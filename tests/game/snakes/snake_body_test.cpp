/*
 * Builds snakes on linear paths in a running test engine and steps it by frames to check how a
 * body is laid out, slides, stops and leaves. A snake is a row of followers, tail tip first and
 * head last, each placed on the path by its clip end. The tests steer it through its input:
 * positive goes forward, negative backs up, zero is at rest. A new snake first needs time to get
 * ready and to have its followers suspended, so a slide has to switch them on again before it sets
 * the input. Stops are read from the input, the suspended followers, the emoji and the bump sound.
 */
#include <cmath>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "engine/audio/builtin_clips.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/spline/path_follower.h"
#include "engine/spline/path_spline.h"
#include "game/snakes/live_circles.h"
#include "game/snakes/snake.h"
#include "game/snakes/snake_head.h"
#include "tests/support/snake_board.h"

namespace {

using engine::PathFollower;
using engine::Vec3;
using game::Snake;

// Adds to the board fixture the few moves the tests share: making a path, starting a slide, and
// reading what a stop leaves behind.
class SnakeBodyTest : public testing_support::SnakeBoard {
  protected:
    // Points are x and z on the board. The linear type keeps a path's length equal to the sum of
    // its straight pieces, which the expected numbers below rely on.
    engine::PathSpline* Line(std::vector<engine::Vec2> points) {
        return MakePath(std::move(points), engine::SplineType::Linear);
    }
    // Counts every play since the engine was made, so a test that wants a count for one case needs
    // a new engine for it.
    int BumpSounds() {
        return engine().System<engine::AudioSystem>().CountPlays(
            engine::BuiltinClips::Get("bump")->name, "SFX");
    }
    static engine::SceneObject& Emoji(const Snake& snake) {
        return *snake.headFollower()->GetComponent<game::SnakeHead>()->emoji();
    }
    // A snapshot in follower order, tail tip first, to compare a body before and after a move.
    static std::vector<double> ClipEnds(const Snake& snake) {
        std::vector<double> ends;
        for (const auto& f : snake.followerList()) {
            ends.push_back(f->clipEnd());
        }
        return ends;
    }
    // Starts a slide the way a tap does: followers back on, motion set.
    static void Slide(Snake& snake, float direction) {
        // Followers are suspended while a snake rests, so input alone would not be enough to start
        // a slide.
        snake.SuspendFollowers(false);
        snake.input = direction * snake.calculatedSpeedValue();
    }
    // Runs until the snake is ready, then forward for `frames` frames and stops it.
    void SlideForward(Snake& snake, int frames) {
        // 0.35 s is past both the tenth that readies a snake and the three tenths after which its
        // followers are suspended, so that suspension cannot undo the Slide that follows.
        RunFor(0.35);
        Slide(snake, 1.0f);
        Frames(frames);
        snake.input = 0.0f;
    }
};

// The tail tip and the bone after it both start at 0. From there each follower is one spacing
// further on: on 40 units the spacing is 0.8 / 40 = 0.02 of the path, so follower 5 ends at 0.08,
// which is 3.2 units along.
TEST_F(SnakeBodyTest, InitSpacesFollowersFromTheTailTip) {
    engine::PathSpline* path = Line({{0, 0}, {0, 40}});
    Snake* snake = MakeSnake(path, 5);
    const auto& followers = snake->followerList();
    ASSERT_EQ(followers.size(), 11u);
    EXPECT_EQ(followers.back().get(), snake->headFollower());
    // The ends are compared exactly, so the spacing has to be this very float and the product has
    // to be taken in float before it is widened to double.
    const float s = 0.79999995f / 40.0f;
    for (std::size_t i = 0; i < followers.size(); ++i) {
        SCOPED_TRACE(i);
        const double expected = i == 0 ? 0.0 : static_cast<double>(s * (float(i) - 1.0f));
        EXPECT_EQ(followers[i]->clipEnd(), expected);
        EXPECT_EQ(followers[i]->clipStart(), 0.0);
        EXPECT_EQ(followers[i]->startPosition(), 1.0);
        EXPECT_EQ(followers[i]->spline(), path);
    }
    // Index 0 is the tail tip: the last bone before the head among the children.
    EXPECT_EQ(&followers[0]->object(), snake->object().GetChild(snake->object().childCount() - 2));
    // The speed is a share of the path, so it shrinks as the path grows: 1 / 40 / 8 = 0.003125
    // here.
    EXPECT_FLOAT_EQ(snake->calculatedSpeedValue(), 1.0f / 40.0f / 8.0f);
    // Placed at once, a bone 0.8 world units apart from the next.
    EXPECT_NEAR(followers[5]->transform().position().z, 4.0f * 0.8f, 1e-4f);
}

// The tail is drawn tapering to half the body's width, while its colliders keep the model's
// sharper taper: the look changes, what touches what does not.
TEST_F(SnakeBodyTest, TailTapersAndLosesItsTwoLastColliders) {
    Snake* snake = MakeSnake(Line({{0, 0}, {0, 30}}), 3);
    // Both lists run from the tail tip towards the head. At index 2 the bone is drawn at 0.62 of
    // full width, while its collider has a radius of 0.4 * 0.5 = 0.2.
    const std::vector<float> drawn{0.0f, 0.5f, 0.62f, 0.74f, 0.84f, 0.92f, 1.0f, 1.0f};
    const std::vector<float> colliders{0.0f, 0.2f, 0.5f, 0.7f, 0.8f, 0.9f, 1.0f, 1.0f};
    const auto& followers = snake->followerList();
    // Colliders are off until the snake is ready after a tenth of a second, so the enabled checks
    // need this wait.
    RunFor(0.2);
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(followers[i]->transform().localScale().x, drawn[i]);
        EXPECT_FLOAT_EQ(followers[i]->transform().localScale().z, drawn[i]);
        const auto* sphere = followers[i]->GetComponent<engine::SphereCollider>();
        ASSERT_NE(sphere, nullptr);
        EXPECT_EQ(sphere->enabled(), i >= 2);
        if (i >= 2) {
            const std::optional<game::puzzle::Circle> live = game::LiveCircle(sphere);
            ASSERT_TRUE(live.has_value());
            EXPECT_NEAR(live->radius, 0.4f * colliders[i], 1e-5f);
        }
    }
    // Stops one short of the end, which leaves the head out of the check.
    for (std::size_t i = drawn.size(); i + 1 < followers.size(); ++i) {
        EXPECT_TRUE(followers[i]->GetComponent<engine::Collider>()->enabled()) << i;
    }
}

TEST_F(SnakeBodyTest, ReadyAfterATenthAndSuspendedAfterThreeTenths) {
    Snake* snake = MakeSnake(Line({{0, 0}, {0, 30}}), 4);
    EXPECT_TRUE(snake->object().GetComponent<engine::Rigidbody>()->isKinematic);
    EXPECT_FALSE(snake->object().GetComponent<engine::Rigidbody>()->useGravity);
    // The waits add up to 0.09, 0.12 and 0.32 s, one just before and one just after the tenth, and
    // the last just after three tenths.
    RunFor(0.09);
    EXPECT_FALSE(snake->isInit);
    EXPECT_FALSE(snake->bones[2]->GetComponent<engine::Collider>()->enabled());
    RunFor(0.03);
    EXPECT_TRUE(snake->isInit);
    EXPECT_EQ(snake->bones[2]->tag(), "Tail");
    for (const auto& f : snake->followerList()) {
        EXPECT_FALSE(f->suspended);
    }
    RunFor(0.2);
    for (const auto& f : snake->followerList()) {
        EXPECT_TRUE(f->suspended);
    }
}

TEST_F(SnakeBodyTest, SlidesAtTheSameWorldSpeedOnPathsOfAnyLength) {
    // The paths are 24 and 30 + 30 = 60 units long, so equal world speed needs different shares of
    // the path per second.
    Snake* shortPath = MakeSnake(Line({{0, 0}, {0, 24}}), 3);
    Snake* longPath = MakeSnake(Line({{5, 0}, {5, 30}, {35, 30}}), 3);
    RunFor(0.35);
    for (Snake* s : {shortPath, longPath}) {
        Slide(*s, 1.0f);
    }
    const Vec3 shortStart = shortPath->headFollower()->transform().position();
    const double longStart = longPath->headFollower()->percent();
    Frames(30);
    const float shortMoved =
        glm::distance(shortPath->headFollower()->transform().position(), shortStart);
    // Distance along the path is the gain in percent times the path's length, which holds on a
    // path with a bend as well.
    const double longMoved =
        (longPath->headFollower()->percent() - longStart) * longPath->path->CalculateLength();
    // 30 frames are half a second, so 22.5 units per second means 11.25 units moved. The tolerance
    // is one percent.
    EXPECT_NEAR(shortMoved / 0.5f, 22.5f, 0.225f);
    EXPECT_NEAR(longMoved / 0.5, 22.5, 0.225);
}

TEST_F(SnakeBodyTest, RetreatEndsWithEveryBoneWhereItStarted) {
    Snake* snake = MakeSnake(Line({{0, 0}, {0, 30}}), 5);
    const std::vector<double> start = ClipEnds(*snake);
    SlideForward(*snake, 17);
    // Makes sure the tail really left the start, since otherwise the retreat would prove nothing.
    ASSERT_GT(snake->followerList()[0]->clipEnd(), 0.1);
    Slide(*snake, -1.0f);
    // The snake has to clear its own input on reaching the start. The frame limit turns one that
    // never stops into a failure below instead of an endless loop.
    for (int frame = 0; frame < 120 && snake->input != 0.0f; ++frame) {
        Frames(1);
    }
    EXPECT_EQ(snake->input, 0.0f);
    // Windows are moved in single precision, so a width may wander by a rounding step or two.
    const std::vector<double> end = ClipEnds(*snake);
    for (std::size_t i = 0; i < start.size(); ++i) {
        EXPECT_NEAR(end[i], start[i], 1e-6) << "follower " << i;
    }
}

TEST_F(SnakeBodyTest, BackingFromTheStartMovesNothingAndStopsAtOnce) {
    Snake* snake = MakeSnake(Line({{0, 0}, {0, 30}}), 5);
    RunFor(0.35);
    const std::vector<double> start = ClipEnds(*snake);
    Slide(*snake, -1.0f);
    Frames(1);
    EXPECT_EQ(snake->input, 0.0f);
    // Exact equality, unlike after a real retreat: no window may be moved at all, so there is no
    // rounding to allow for.
    EXPECT_EQ(ClipEnds(*snake), start);
}

TEST_F(SnakeBodyTest, ReachingTheEndOfItsPathTurnsASlideIntoAnExit) {
    engine::PathSpline* path = Line({{0, 0}, {0, 12}});
    Snake* snake = MakeSnake(path, 3);
    RunFor(0.35);
    Slide(*snake, 1.0f);
    // This reference turns false once the object is destroyed. The plain snake pointer must not be
    // used after the long run below.
    const engine::Ref<engine::SceneObject> body = snake->object().ref();
    // The head passes 0.98 of the authored path within the first half second.
    for (int i = 0; i < 60 && !snake->isExit; ++i) {
        Frames(1);
    }
    ASSERT_TRUE(snake->isExit);
    EXPECT_GT(snake->input, 0.0f);
    // The exit lengthens the path: 2 authored points, 3 / 2 = 1 by integer division, and 20 more
    // make 23.
    EXPECT_EQ(path->pointCount(), 2 + 3 / 2 + 20);
    EXPECT_EQ(snake->input, snake->calculatedSpeedValue());
    RunFor(4.0);
    EXPECT_FALSE(body);
}

// What the look-ahead ray makes of the first thing in front of a head that is pushing forward.
TEST_F(SnakeBodyTest, LookAheadStopsOnlyAtWallsAndOtherStayingSnakes) {
    struct Case {
        const char* name;
        int obstacle;  // 0 none, 1 static collider, 2 own collider, 3 other snake, 4 leaving one,
                       // 5 a wall
        float gap;     // from the head to the obstacle's surface
        bool stops;
    };
    // Gaps of 0.5 and 1.2 lie on either side of the ray's reach, so the same obstacle stops the
    // snake in one row and not in the other.
    const Case cases[] = {
        {"nothing ahead", 0, 0.5f, false},
        {"a collider that is no snake", 1, 0.5f, false},
        {"the snake's own collider", 2, 0.5f, false},
        {"another snake within reach", 3, 0.5f, true},
        {"another snake out of reach", 3, 1.2f, false},
        {"a snake that is leaving", 4, 0.5f, false},
        {"a wall within reach", 5, 0.5f, true},
        {"a wall out of reach", 5, 1.2f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets a new engine, so obstacles and sound counts do not carry over. The reset
        // comes first because the assignment alone would build the new engine while the old one
        // was still alive. The level listener has to be set up again for the new engine.
        engine_.reset();
        engine_ = std::make_unique<engine::Engine>();
        ListenToLevel();
        Snake* snake = MakeSnake(Line({{0, 0}, {0, 30}}), 3);
        // Off the path start first: a tail tip at percent 0 stops any slide by itself.
        SlideForward(*snake, 5);
        snake->speed = 0;  // hold still so the gap stays what the case says
        const Vec3 head = snake->headFollower()->transform().position();
        // Obstacles have a radius of 0.4, so a gap of 0.5 puts the centre 0.9 ahead of the head.
        const Vec3 centre = head + Vec3{0, 0, c.gap + 0.4f};
        if (c.obstacle == 1) {
            auto* wall = engine().CreateObject("wall")->AddComponent<engine::SphereCollider>();
            wall->transform().SetPosition(centre);
            wall->radius = 0.4f;
        } else if (c.obstacle == 2) {
            // Being a child of the snake's transform is what makes this collider the snake's own.
            auto* extra = engine().CreateObject("own", &snake->transform());
            extra->transform().SetPosition(centre);
            extra->AddComponent<engine::SphereCollider>()->radius = 0.4f;
        } else if (c.obstacle == 3 || c.obstacle == 4) {
            MakeStandIn(centre, c.obstacle == 4);
        } else if (c.obstacle == 5) {
            // A depth of 0.8 puts the near face 0.4 before the centre, so the gap means the same
            // as for the spheres.
            MakeWall({centre.x, centre.z}, {3.0f, 0.8f});
        }
        Slide(*snake, 1.0f);
        Frames(3);
        EXPECT_EQ(snake->input == 0.0f, c.stops);
        if (c.stops) {
            EXPECT_TRUE(snake->followerList()[3]->suspended);
            EXPECT_TRUE(Emoji(*snake).activeSelf()) << "the head shows its bump";
        }
        // Three frames of pushing give a single bump, so a stop must not sound again on each
        // frame.
        EXPECT_EQ(BumpSounds(), c.stops ? 1 : 0);
    }
}

TEST_F(SnakeBodyTest, LookBehindReachesOneUnitWhateverTheRayLength) {
    struct Case {
        float rayLength;
        float gap;  // from the tail tip to the obstacle's surface
        bool stops;
    };
    // Ray lengths of 0.1, 1 and 5 all stop at a gap of 0.98 and pass at 1.02, which pins the reach
    // behind to one unit.
    const Case cases[] = {
        {1.0f, 0.98f, true},  {1.0f, 1.02f, false}, {0.1f, 0.98f, true},
        {0.1f, 1.02f, false}, {5.0f, 0.98f, true},  {5.0f, 1.02f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rayLength " << c.rayLength << " gap " << c.gap);
        engine_.reset();
        engine_ = std::make_unique<engine::Engine>();
        ListenToLevel();
        Snake* snake = MakeSnake(Line({{0, 0}, {0, 30}}), 3);
        // Twenty frames carry the tail about 7.5 units from the start, so a stop can only come
        // from the obstacle and not from the tail tip reaching percent 0.
        SlideForward(*snake, 20);
        snake->rayLength = c.rayLength;
        snake->speed = 0;
        const engine::Transform& tip = snake->followerList()[0]->transform();
        // Behind the tip is against its forward direction; a gap of 0.98 puts the centre 1.38
        // back.
        MakeStandIn(tip.position() - tip.forward() * (c.gap + 0.4f));
        Slide(*snake, -1.0f);
        Frames(3);
        EXPECT_EQ(snake->input == 0.0f, c.stops);
        EXPECT_EQ(BumpSounds(), 0) << "backing into something is silent";
        EXPECT_FALSE(Emoji(*snake).activeSelf());
    }
}

TEST_F(SnakeBodyTest, StopOperationsOnASnakeAtRestChangeNothing) {
    ListenToLevel();
    Snake* snake = MakeSnake(Line({{0, 0}, {0, 30}}), 3);
    // At 0.2 s the snake is ready but its followers are not yet suspended, so a stop that wrongly
    // acted on a resting snake would show in the check below.
    RunFor(0.2);
    snake->Triggered();
    snake->TailBlocked();
    EXPECT_FALSE(snake->followerList()[2]->suspended);
    EXPECT_FALSE(Emoji(*snake).activeSelf());
    EXPECT_EQ(BumpSounds(), 0);
}

}  // namespace
