/*
 * Checks two separate components by sampling their transforms as frames run. A head answers each
 * Animate call with an animator trigger, a squash of its skin and an emoji that later hides
 * itself, and it keeps its own colour. A SnakeShake takes the object's position at the time of the
 * call as home, jitters around it for about half a second and then puts it back.
 */
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "game/construction/snake_templates.h"
#include "game/snakes/snake_head.h"
#include "game/snakes/snake_shake.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::Vec3;

class SnakeHeadTest : public testing_support::EngineTest {
  protected:
    game::SnakeHead* MakeHead() {
        // The head is turned to face +x on purpose: with no rotation, an emoji that wrongly turned
        // with its head would still look upright.
        engine::SceneObject* head = engine().Instantiate(game::MakeHeadTemplate(), {2, 0, 3},
                                                         engine::LookRotation({1, 0, 0}), nullptr);
        Frames(1);
        return head->GetComponent<game::SnakeHead>();
    }
};

TEST_F(SnakeHeadTest, BumpsFireCollideAndShowTheEmojiUpright) {
    game::SnakeHead* head = MakeHead();
    engine::SceneObject* emoji = head->emoji();
    ASSERT_NE(emoji, nullptr);
    EXPECT_FALSE(emoji->activeSelf());
    head->Animate();
    // The second bump comes while the first is still playing, and must fire the trigger again and
    // not be swallowed.
    Frames(2);
    head->Animate();
    ASSERT_NE(head->headAnimator(), nullptr);
    EXPECT_EQ(head->headAnimator()->timesTriggered("Collide"), 2);
    EXPECT_TRUE(emoji->activeInHierarchy());
    const engine::Quat r = emoji->transform().rotation();
    // A quaternion and its negative describe the same rotation, so the absolute value of the dot
    // product is compared with 1.
    EXPECT_NEAR(std::abs(glm::dot(r, engine::IdentityQuat())), 1.0f, 1e-5f);
    // Above the head and up the screen, whichever way the head faces.
    EXPECT_GT(emoji->transform().position().y, 1.0f);
    EXPECT_GT(emoji->transform().position().z, 3.0f);
}

TEST_F(SnakeHeadTest, SquashPlaysOnTheHeadAndSettlesBack) {
    game::SnakeHead* head = MakeHead();
    engine::Transform& skin = head->skin()->transform();
    const Vec3 rest = skin.localScale();
    head->Animate();
    // Both start beyond any expected scale, so the first sample replaces them. The peak is
    // searched for over 20 frames, so the test does not depend on the exact frame it falls on.
    float widest = 0.0f;
    float flattest = 10.0f;
    for (int i = 0; i < 20; ++i) {
        Frames(1);
        widest = std::max(widest, skin.localScale().x);
        flattest = std::min(flattest, skin.localScale().y);
    }
    EXPECT_GT(widest, rest.x * 1.1f);
    EXPECT_LT(flattest, rest.y * 0.9f);
    RunFor(1.0);
    EXPECT_EQ(skin.localScale(), rest);
}

TEST_F(SnakeHeadTest, EmojiHidesItselfAfterAMoment) {
    game::SnakeHead* head = MakeHead();
    head->Animate();
    RunFor(0.5);
    EXPECT_TRUE(head->emoji()->activeSelf());
    // This makes 1.1 s since the bump, while the emoji was still showing at 0.5 s.
    RunFor(0.6);
    EXPECT_FALSE(head->emoji()->activeSelf());
    head->Animate();
    EXPECT_TRUE(head->emoji()->activeSelf()) << "a later bump shows it again";
}

TEST_F(SnakeHeadTest, ColourAndMaterialStayWithTheirHead) {
    game::SnakeHead* first = MakeHead();
    game::SnakeHead* second = MakeHead();
    first->SetHeadColor({1, 0, 0, 1});
    second->SetHeadColor({0, 0, 1, 1});
    EXPECT_EQ(first->skin()->material().color, (engine::Vec4{1, 0, 0, 1}));
    EXPECT_EQ(second->skin()->material().color, (engine::Vec4{0, 0, 1, 1}));
    // One material may be handed to several heads, so colouring a head after SetHeadMat must leave
    // this object at its default of all ones.
    auto gold = std::make_shared<engine::Material>();
    gold->name = "gold";
    first->SetHeadMat(gold);
    first->SetHeadColor({0, 1, 0, 1});
    EXPECT_EQ(first->skin()->material().name, "gold");
    EXPECT_EQ(gold->color, engine::Vec4{1.0f}) << "the shared skin material is not recoloured";
}

class SnakeShakeTest : public testing_support::EngineTest {};

TEST_F(SnakeShakeTest, JittersAboutHalfASecondWithinItsIntensity) {
    engine::SceneObject* object = engine().CreateObject("shaken");
    object->transform().SetLocalPosition({1, 2, 3});
    auto* shake = object->AddComponent<game::SnakeShake>();
    Frames(1);
    shake->Shake();
    float farthest = 0.0f;
    int moved = 0;
    for (int i = 0; i < 40; ++i) {
        // Read before the frame is run, so the first sample is the state right after Shake. Half a
        // second is about 30 frames, hence the 29 to 31 moved samples accepted below.
        const Vec3 offset = object->transform().localPosition() - Vec3{1, 2, 3};
        farthest = std::max({farthest, std::abs(offset.x), std::abs(offset.y), std::abs(offset.z)});
        moved += offset != Vec3{0.0f} ? 1 : 0;
        // The jitter is the same along x and z. The small tolerance covers the rounding from
        // subtracting positions of different size.
        EXPECT_NEAR(offset.x, offset.z, 1e-6f);
        Frames(1);
    }
    EXPECT_LE(farthest, 0.1f + 1e-6f);
    EXPECT_GT(farthest, 0.05f);
    EXPECT_GE(moved, 29);
    EXPECT_LE(moved, 31);
    EXPECT_EQ(object->transform().localPosition(), (Vec3{1, 2, 3}));
}

TEST_F(SnakeShakeTest, ASecondShakeRestsWhereItStarted) {
    engine::SceneObject* object = engine().CreateObject("shaken");
    auto* shake = object->AddComponent<game::SnakeShake>();
    Frames(1);
    shake->Shake();
    Frames(5);
    const Vec3 displaced = object->transform().localPosition();
    // If the object happened to be at the origin here, the last check could not tell the two
    // possible resting places apart.
    ASSERT_NE(displaced, Vec3{0.0f});
    shake->Shake();
    // Long enough for both shakes to have run out, so the first one must not bring the object back
    // to its own home at the origin.
    RunFor(1.0);
    EXPECT_EQ(object->transform().localPosition(), displaced);
}

}  // namespace
