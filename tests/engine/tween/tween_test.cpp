/*
 * Drives tweens frame by frame and checks values, callbacks and lifetimes at exact frame counts. A
 * tween is made from a getter, a setter, an end value and a duration. It then advances with the
 * engine's frames of 1/60 s, so 60 frames are one second at time scale 1. Many tests stop one
 * frame before the expected end and then step once more, which pins completion to a single frame.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/tween/tween.h"
#include "engine/tween/tween_system.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Tween;
using engine::Vec3;
using engine::Vec4;

// Tolerance for values in mid-flight. Finished tweens are held to tighter checks, since they must
// land on their end value.
constexpr float kClose = 1e-4f;

class TweenTest : public testing_support::EngineTest {
  protected:
    // A float tween of `value` from its current value to `end`.
    Tween FloatTo(float end, double duration) {
        // The callbacks point into the fixture, so tween and test work on the same `value`. No
        // ease is set here, which leaves the default out-quad.
        return Tween::To([this] { return value; }, [this](float v) { value = v; }, end, duration);
    }
    float value = 0.0f;
    int completions = 0;
    int updates = 0;
};

TEST_F(TweenTest, BackAndForthTwoLoopsGoesOutAndBackInOneSecondAndCompletesOnce) {
    // Frames are 1/60 s: 15 frames are a quarter second.
    Tween t = FloatTo(1.0f, 0.5).SetLoops(2, LoopType::Yoyo).OnComplete([this] { ++completions; });
    Frames(15);
    // Half way through a loop out-quad gives 1 - 0.5 * 0.5 = 0.75. The way back passes the same
    // value.
    EXPECT_NEAR(value, 0.75f, kClose) << "out-quad, half way out";
    Frames(15);
    EXPECT_NEAR(value, 1.0f, kClose) << "the turning point";
    Frames(15);
    EXPECT_NEAR(value, 0.75f, kClose) << "half way back";
    // This makes 59 of 60 frames: the tween must still be running, with completion left to the
    // next frame.
    Frames(14);
    EXPECT_GT(value, 0.0f);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(t.active());
    Frames(1);
    EXPECT_FLOAT_EQ(value, 0.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(t.active());
    // Another second shows that completion does not repeat and that the system has let go of the
    // finished tween.
    Frames(60);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(engine().System<engine::TweenSystem>().activeCount(), 0);
}

TEST_F(TweenTest, RestartLoopsRunFromTheStartEachTime) {
    // The returned handle is dropped at once and the tween runs on, so a handle does not keep it
    // alive. Restart ends the last loop at 1, where the back-and-forth mode would end at 0.
    FloatTo(1.0f, 0.5).SetEase(Ease::Linear).SetLoops(2, LoopType::Restart);
    Frames(36);  // 0.6 s: a fifth into the second loop
    EXPECT_NEAR(value, 0.2f, kClose);
    Frames(24);
    EXPECT_FLOAT_EQ(value, 1.0f);
}

TEST_F(TweenTest, RealTimeTweenIgnoresTimeScaleZero) {
    float gameValue = 0.0f;
    // The control: same length, but on game time, so it must stand still while the real-time tween
    // finishes.
    Tween::To([&gameValue] { return gameValue; }, [&gameValue](float v) { gameValue = v; }, 1.0f,
              1.0);
    FloatTo(1.0f, 1.0).SetIgnoreTimeScale().OnComplete([this] { ++completions; });
    engine().SetTimeScale(0.0);
    Frames(60);
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(gameValue, 0.0f) << "game time stood still";
    engine().SetTimeScale(2.0);
    // Half a real second at scale 2 is the full second this tween needs.
    Frames(30);
    EXPECT_FLOAT_EQ(gameValue, 1.0f) << "and runs twice as fast at scale 2";
}

TEST_F(TweenTest, ElapsedFractionRunsZeroToOneOverBothLoops) {
    std::vector<float> whole;
    std::vector<float> loop;
    Tween t = FloatTo(1.0f, 0.5).SetLoops(2, LoopType::Yoyo);
    // The lambda holds a copy of the handle, and the copy reads the progress of the same running
    // tween.
    t.OnUpdate([&whole, &loop, t] {
        whole.push_back(t.ElapsedPercentage());
        loop.push_back(t.ElapsedPercentage(false));
    });
    EXPECT_EQ(t.ElapsedPercentage(), 0.0f);
    // Runs ten frames past the end, so the count of 60 also shows that updates stop at completion.
    Frames(70);
    ASSERT_EQ(whole.size(), 60u) << "one update a frame, the last one at the end";
    for (std::size_t i = 1; i < whole.size(); ++i) {
        EXPECT_GT(whole[i], whole[i - 1]);
    }
    EXPECT_NEAR(whole[0], 1.0f / 60.0f, kClose);
    // Index 29 is the 30th frame, half of the full second. The fraction measures time over both
    // loops and keeps rising while the value runs back.
    EXPECT_NEAR(whole[29], 0.5f, kClose);
    EXPECT_FLOAT_EQ(whole.back(), 1.0f);
    // Within a loop the fraction starts over.
    EXPECT_NEAR(loop[14], 0.5f, kClose);
    // Frame 45 is 0.75 s, which is 0.25 s into the second loop and again half of it.
    EXPECT_NEAR(loop[44], 0.5f, kClose);
    EXPECT_EQ(t.ElapsedPercentage(), 0.0f) << "the tween is gone";
}

TEST_F(TweenTest, PausedTweenHoldsItsValueAndPlayGoesOn) {
    engine::SceneObject* trap = engine().CreateObject("trap");
    Tween move = Tween::Move(trap->transform(), {4, 0, 0}, 1.0);
    Frames(30);
    move.Pause();
    const Vec3 held = trap->transform().position();
    EXPECT_NEAR(held.x, 3.0f, kClose) << "out-quad by default, 0.75 of the way at half time";
    // Twice the tween's length passes while it is paused. None of it may count, so 30 frames
    // remain after Play.
    Frames(120);
    EXPECT_EQ(trap->transform().position(), held);
    EXPECT_TRUE(move.active());
    EXPECT_FALSE(move.isPlaying());
    move.Play();
    Frames(29);
    EXPECT_LT(trap->transform().position().x, 4.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(trap->transform().position().x, 4.0f);
    EXPECT_FALSE(move.active());
}

TEST_F(TweenTest, KillStopsWithoutCompletingUnlessAsked) {
    Tween a = FloatTo(1.0f, 1.0).OnComplete([this] { ++completions; });
    Frames(10);
    // A plain Kill leaves the value where the last frame put it, and the second tween starts from
    // there.
    const float stopped = value;
    a.Kill();
    Frames(60);
    EXPECT_EQ(value, stopped);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(a.active());

    Tween b = FloatTo(5.0f, 1.0).OnComplete([this] { ++completions; });
    Frames(10);
    // The end value and the callback must both arrive inside this call, since no frame runs before
    // the checks.
    b.Kill(true);
    EXPECT_FLOAT_EQ(value, 5.0f);
    EXPECT_EQ(completions, 1);
    Frames(60);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, ATweenLinkedToAnObjectEndsWithIt) {
    engine::SceneObject* owner = engine().CreateObject("owner");
    Tween t = FloatTo(1.0f, 1.0).SetLink(*owner).OnUpdate([this] { ++updates; }).OnComplete([this] {
        ++completions;
    });
    Frames(10);
    EXPECT_EQ(updates, 10);
    // The link is checked before the next frame, so the tween may not wait for an update to notice
    // the loss. Completion stays at 0, because this counts as a stop and not as an end.
    engine().Destroy(owner);
    EXPECT_FALSE(t.active()) << "ended the moment the object is destroyed";
    Frames(60);
    EXPECT_EQ(updates, 10);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, AMoveEndsWithItsTransformsObject) {
    engine::SceneObject* trap = engine().CreateObject("trap");
    // No SetLink is needed here: Move ties the tween to the transform's object by itself.
    Tween move = Tween::Move(trap->transform(), {4, 0, 0}, 1.0);
    Frames(5);
    engine().Destroy(trap);
    Frames(60);  // the sanitizers would catch a write into the destroyed transform
    EXPECT_FALSE(move.active());
}

TEST_F(TweenTest, VectorsAndColoursReachTheirEnds) {
    Vec3 point{1, 2, 3};
    Vec4 colour{1, 1, 1, 1};
    Tween::To([&point] { return point; }, [&point](Vec3 v) { point = v; }, Vec3{-1, 0, 7}, 0.5)
        .SetEase(Ease::InOutSine);
    Tween::To([&colour] { return colour; }, [&colour](Vec4 c) { colour = c; }, Vec4{0, 0.5f, 1, 0},
              0.5)
        .SetEase(Ease::Linear);
    Frames(15);
    // InOutSine is 0.5 at half time, so z stands midway between 3 and 7.
    EXPECT_NEAR(point.z, 5.0f, kClose);
    EXPECT_NEAR(colour.w, 0.5f, kClose);
    Frames(15);
    // Compared exactly: the last write must be the end value itself and not a rounded blend.
    EXPECT_EQ(point, (Vec3{-1, 0, 7}));
    EXPECT_EQ(colour, (Vec4{0, 0.5f, 1, 0}));
}

TEST_F(TweenTest, MoveUsesWorldPositionUnderAMovedParent) {
    engine::SceneObject* board = engine().CreateObject("board");
    board->transform().SetPosition({10, 0, 0});
    engine::SceneObject* trap = engine().CreateObject("trap", &board->transform());
    Tween::Move(trap->transform(), {12, 0, 2}, 0.5);
    Frames(30);
    EXPECT_EQ(trap->transform().position(), (Vec3{12, 0, 2}));
    // The target is a world position, so under a parent at x = 10 the local x comes out as 12 - 10
    // = 2.
    EXPECT_EQ(trap->transform().localPosition(), (Vec3{2, 0, 2}));
}

TEST_F(TweenTest, StartsFromTheValueAtCreationAndAdvancesFromTheNextFrame) {
    value = 2.0f;
    Frames(3);
    FloatTo(4.0f, 1.0).SetEase(Ease::Linear);
    value = 100.0f;  // written after the start: the tween still runs from 2
    EXPECT_EQ(updates, 0);
    Frames(30);
    // Half way from 2 to 4. Reading the start late would give 52, half way from 100 to 4.
    EXPECT_NEAR(value, 3.0f, kClose);
}

TEST_F(TweenTest, ATweenStartedInACompletionCallbackRunsOnItsOwnClock) {
    FloatTo(1.0f, 0.25).SetEase(Ease::Linear).OnComplete([this] {
        // Created while the system is updating. It starts from 1 and must not advance in that same
        // frame, or the check at frame 15 would already read less than 1.
        FloatTo(0.0f, 0.25).SetEase(Ease::Linear).OnComplete([this] { ++completions; });
    });
    Frames(15);
    EXPECT_FLOAT_EQ(value, 1.0f);
    Frames(15);
    EXPECT_FLOAT_EQ(value, 0.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, ForeverLoopsNeverComplete) {
    Tween t = FloatTo(1.0f, 0.1).SetLoops(Tween::kForever, LoopType::Yoyo).OnComplete([this] {
        ++completions;
    });
    // Ten seconds are about a hundred loops of 0.1 s. The range check catches drift or overshoot
    // at the turning points.
    Frames(600);
    EXPECT_TRUE(t.active());
    EXPECT_EQ(completions, 0);
    EXPECT_GE(value, 0.0f);
    EXPECT_LE(value, 1.0f);
}

TEST_F(TweenTest, ZeroDurationCompletesOnItsFirstFrame) {
    FloatTo(3.0f, 0.0).OnComplete([this] { ++completions; });
    // Even with no duration nothing is written at creation. Value and callback both wait for the
    // first frame.
    EXPECT_EQ(value, 0.0f);
    Frames(1);
    EXPECT_EQ(value, 3.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, AnEmptyHandleDoesNothing) {
    Tween none;
    // Setters on an empty handle still return something to chain on, and the callback given here
    // is dropped: even Kill(true) must not run it.
    none.SetEase(Ease::Linear).SetLoops(3).OnComplete([this] { ++completions; });
    none.Pause();
    none.Kill(true);
    EXPECT_FALSE(none.active());
    EXPECT_EQ(none.ElapsedPercentage(), 0.0f);
    EXPECT_EQ(completions, 0);
}

}  // namespace
