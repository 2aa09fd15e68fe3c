/*
 * Plays animator states on a real engine object, advances time by frames, and compares scale,
 * rotation or colour with a known rest pose. The recurring rule is that a state may move its
 * property only while it plays: ending, stopping or disabling must restore the rest value exactly,
 * hence the plain equality checks. Further tests cover speed, restarts, triggers, looping and a
 * default state that starts on activation.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/mesh/renderer.h"
#include "engine/ui/image.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::Animator;
using engine::AnimState;
using engine::Vec3;
using engine::Vec4;

// Differs from a scale of 1, so an animator that reset to 1 instead of the object's own scale
// would fail.
constexpr Vec3 kRestScale{2.0f, 2.0f, 2.0f};
constexpr Vec4 kRestColor{0.2f, 0.4f, 0.6f, 1.0f};
constexpr Vec4 kFlash{1.0f, 1.0f, 1.0f, 1.0f};

// An object at a non-trivial rest pose with an animator, an image on itself and a renderer below.
class AnimatorTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        object = engine().CreateObject("head");
        object->transform().SetLocalScale(kRestScale);
        animator = object->AddComponent<Animator>();
    }
    engine::Image* AddImage() {
        auto* image = object->AddComponent<engine::Image>();
        image->color = kRestColor;
        return image;
    }
    engine::MeshRenderer* AddChildRenderer() {
        auto* child = engine().CreateObject("headSkin", &object->transform());
        auto* r = child->AddComponent<engine::MeshRenderer>();
        r->material().color = kRestColor;
        return r;
    }
    engine::SceneObject* object = nullptr;
    Animator* animator = nullptr;
};

struct MotionCase {
    const char* name;
    AnimState state;
    // How far the watched property is from rest.
    float (*offset)(engine::SceneObject&);
};

// The rest rotation is never set by the fixture, so RotationOffset can measure from identity,
// while the scale and colour offsets subtract their constants.
float ScaleOffset(engine::SceneObject& o) {
    return glm::length(o.transform().localScale() - kRestScale);
}
float RotationOffset(engine::SceneObject& o) {
    return std::abs(glm::angle(o.transform().localRotation()));
}
float ImageColorOffset(engine::SceneObject& o) {
    return glm::length(o.GetComponent<engine::Image>()->color - kRestColor);
}

// Every state lasts 0.5 s because MotionTest counts its frames against that length; change both
// together.
const MotionCase kMotions[] = {
    {"ScalePulse", AnimState::ScalePulse("pulse", 0.5f, 0.2f), ScaleOffset},
    {"SquashStretch", AnimState::SquashStretch("squash", 0.5f, 0.25f, 3.0f), ScaleOffset},
    {"Jiggle", AnimState::Jiggle("jiggle", 0.5f, 20.0f, 3.0f), RotationOffset},
    {"ColorFlash", AnimState::ColorFlash("flash", 0.5f, kFlash), ImageColorOffset},
};

class MotionTest : public AnimatorTest, public ::testing::WithParamInterface<MotionCase> {};

TEST_P(MotionTest, MovesWhilePlayingAndPutsTheRestPoseBack) {
    // ImageColorOffset dereferences the image, so it must exist before the ColorFlash case is
    // measured.
    AddImage();
    animator->AddState(GetParam().state);
    animator->Play(GetParam().state.name);
    float largest = 0.0f;
    for (int i = 0; i < 29; ++i) {  // just short of 0.5 s
        Frames(1);
        // The maximum is kept because an oscillating motion can pass through rest on any single
        // frame.
        largest = std::max(largest, GetParam().offset(*object));
    }
    EXPECT_TRUE(animator->isPlaying());
    EXPECT_GT(largest, 0.05f);
    // At 60 frames a second, 29 frames are 0.483 s and these two make 0.517 s, just past the end.
    Frames(2);
    EXPECT_FALSE(animator->isPlaying());
    EXPECT_EQ(GetParam().offset(*object), 0.0f);
    EXPECT_EQ(object->transform().localScale(), kRestScale);
}

INSTANTIATE_TEST_SUITE_P(Motions, MotionTest, ::testing::ValuesIn(kMotions),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(AnimatorTest, ScalePulsePeaksAtItsMiddle) {
    animator->AddState(AnimState::ScalePulse("pulse", 0.4f, 0.25f));
    animator->Play("pulse");
    RunFor(0.2);
    // 0.2 s is half of 0.4 s, where the rest scale of 2 is multiplied by 1 + 0.25, giving 2.5.
    EXPECT_NEAR(object->transform().localScale().x, 2.0f * 1.25f, 0.01f);
}

TEST_F(AnimatorTest, SpeedScalesPlayback) {
    animator->AddState(AnimState::ScalePulse("BLINK", 1.0f, 0.2f));
    animator->speed = 2.0f;
    animator->Play("BLINK");
    // At speed 2, 0.45 s covers 0.9 of the one-second state; the further 0.1 s brings it to 1.1,
    // past the end.
    RunFor(0.45);
    EXPECT_TRUE(animator->isPlaying());
    EXPECT_NEAR(animator->normalizedTime(), 0.9f, 0.02f);
    RunFor(0.1);
    EXPECT_FALSE(animator->isPlaying());
}

TEST_F(AnimatorTest, ReplayingBeforeTheEndRestartsWithoutCreeping) {
    // A counter plays its blink at every value, faster than the blink lasts.
    animator->AddState(AnimState::ScalePulse("BLINK", 0.3f, 0.3f));
    // Each replay comes a third of the way through, with the scale away from rest. If Play took
    // that scale as the new rest, the error would build up over the ten rounds.
    for (int i = 0; i < 10; ++i) {
        animator->Play("BLINK");
        EXPECT_EQ(animator->normalizedTime(), 0.0f);
        RunFor(0.1);
    }
    RunFor(0.5);
    EXPECT_EQ(object->transform().localScale(), kRestScale);
}

TEST_F(AnimatorTest, TriggerStartsItsStateAndIsCounted) {
    animator->AddState(AnimState::SquashStretch("Bump", 0.4f, 0.2f, 4.0f));
    animator->AddTrigger("Collide", "Bump");
    animator->SetTrigger("Collide");
    EXPECT_EQ(animator->currentState(), "Bump");
    RunFor(0.1);
    animator->SetTrigger("Collide");
    EXPECT_EQ(animator->normalizedTime(), 0.0f);
    EXPECT_EQ(animator->timesTriggered("Collide"), 2);

    // A trigger with no state attached is still counted, but leaves the current state alone.
    animator->SetTrigger("Unmapped");
    EXPECT_EQ(animator->timesTriggered("Unmapped"), 1);
    EXPECT_EQ(animator->currentState(), "Bump");

    // An unknown state name is logged once and does not interrupt the state already set.
    animator->Play("Missing");
    EXPECT_EQ(engine::Log::CountContaining("no state \"Missing\""), 1);
    EXPECT_EQ(animator->currentState(), "Bump");
}

TEST_F(AnimatorTest, ColorFlashReachesARendererBelowAndSurvivesItsDestruction) {
    engine::MeshRenderer* skin = AddChildRenderer();
    animator->AddState(AnimState::ColorFlash("hit", 0.4f, kFlash));
    animator->Play("hit");
    RunFor(0.2);
    EXPECT_NEAR(skin->material().color.x, 1.0f, 0.02f);
    // 0.45 s in total, past the 0.4 s flash, so the colour must be back exactly.
    RunFor(0.25);
    EXPECT_EQ(skin->material().color, kRestColor);

    animator->Play("hit");
    RunFor(0.1);
    // Destroyed a quarter of the way through the flash, so the animator has to reach its end
    // without the renderer it was colouring.
    engine().Destroy(&skin->object());
    RunFor(0.5);
    EXPECT_FALSE(animator->isPlaying());
}

TEST_F(AnimatorTest, DisablingMidStatePutsThePoseBack) {
    animator->AddState(AnimState::ScalePulse("pulse", 1.0f, 0.5f));
    animator->Play("pulse");
    RunFor(0.5);
    // Proves the pulse has really moved the scale; otherwise the equality after disabling would
    // show nothing.
    ASSERT_NE(object->transform().localScale(), kRestScale);
    object->SetActive(false);
    // No frame runs in between, so the pose must be restored within SetActive itself.
    EXPECT_EQ(object->transform().localScale(), kRestScale);
    EXPECT_FALSE(animator->isPlaying());
}

TEST_F(AnimatorTest, LoopingStateKeepsGoingUntilStopped) {
    animator->AddState([] {
        AnimState s = AnimState::Jiggle("idle", 0.5f, 10.0f, 2.0f);
        s.loop = true;
        return s;
    }());
    animator->Play("idle");
    // Four times the state's length, so only looping can keep it playing.
    RunFor(2.0);
    EXPECT_TRUE(animator->isPlaying());
    animator->Stop();
    EXPECT_EQ(object->transform().localRotation(), engine::IdentityQuat());
}

TEST_F(AnimatorTest, PopUpPlaysItsDefaultStateWhenShownAndHidesItselfAfter) {
    auto* emoji = engine().CreateObject("emojiPanel");
    // Inactive before the animator is added, so the state and defaultState are in place when
    // activation starts playback.
    emoji->SetActive(false);
    auto* pop = emoji->AddComponent<Animator>();
    AnimState show = AnimState::ScalePulse("Show", 0.5f, 0.3f);
    show.deactivateAtEnd = true;
    pop->AddState(show);
    pop->defaultState = "Show";

    emoji->SetActive(true);
    EXPECT_EQ(pop->currentState(), "Show");
    // The checks at 0.4 s and 0.6 s lie on either side of the 0.5 s state's end.
    RunFor(0.4);
    EXPECT_TRUE(emoji->activeSelf());
    RunFor(0.2);
    EXPECT_FALSE(emoji->activeSelf());
    emoji->SetActive(true);  // shown again: plays again
    EXPECT_EQ(pop->currentState(), "Show");
}

}  // namespace
