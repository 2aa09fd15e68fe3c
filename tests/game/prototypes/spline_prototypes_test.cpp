#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/render/primitives.h"
#include "engine/spline/path_follower.h"
#include "engine/spline/path_mesh.h"
#include "engine/spline/path_spline.h"
#include "game/prototypes/look_at_follow.h"
#include "game/prototypes/runtime_rigging_example.h"
#include "game/prototypes/sine_wave.h"
#include "game/prototypes/test.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/vec_expect.h"

namespace {

using engine::ClipRange;
using engine::Vec3;

// Slides of a window by a step: the width is kept and the window stays on the path.
TEST(SlideTest, KeepsTheWidthAndStaysOnThePath) {
    struct Case {
        ClipRange range;
        double input;
        ClipRange expected;
    };
    const std::vector<Case> cases = {
        {{0.0, 0.3}, 0.1, {0.1, 0.4}},  {{0.6, 0.9}, 0.2, {0.7, 1.0}},  // stops at the end
        {{0.1, 0.4}, -0.3, {0.0, 0.3}},                                 // stops at the start
        {{0.0, 0.3}, -0.1, {0.0, 0.3}},  // a body at the start cannot go back
        {{0.2, 0.2}, 0.9, {1.0, 1.0}},  {{0.0, 1.0}, 0.1, {0.0, 1.0}},
    };
    for (const Case& c : cases) {
        const ClipRange out = game::Test::Slide(c.range, c.input);
        SCOPED_TRACE(std::to_string(c.range.start) + ".." + std::to_string(c.range.end) + " by " +
                     std::to_string(c.input));
        EXPECT_NEAR(out.start, c.expected.start, 1e-12);
        EXPECT_NEAR(out.end, c.expected.end, 1e-12);
    }
}

// Weights worked by hand for three bones one unit apart along +z (each bone's line runs 0.9 of
// the way to the next; the last is taken on as far again): the nearest two bones by distance to
// their lines, the second faded over 0.56 (an area of 1 / 1.25 x spread 0.7) with the power
// 1.5 + 14.5 x 0.3 + 1.
TEST(RiggingWeightsTest, MatchesHandWorkedWeights) {
    const std::vector<Vec3> bones = {{0, 0, 0}, {0, 0, 1}, {0, 0, 2}};
    struct Case {
        Vec3 vertex;
        std::vector<int> bonesIndexes;
        std::vector<float> weights;
    };
    const std::vector<Case> cases = {
        // 0.5 from bone 0's line, 0.7071 from bone 1's start: t = 0.6302, 0.6302^6.85 = 0.0423.
        {{0.5f, 0, 0.5f}, {0, 1}, {0.959423f, 0.040577f}},
        // 0.2 from bone 1, 0.5385 from bone 2: t = 0.3955, 0.3955^6.85 = 0.00174.
        {{0, 0.2f, 1.5f}, {1, 2}, {0.998263f, 0.001737f}},
        // Bone 1 lies beyond the fade: all on bone 0.
        {{0, 0.05f, 0.1f}, {0, 1}, {1.0f, 0.0f}},
    };
    std::vector<Vec3> vertices;
    for (const Case& c : cases) {
        vertices.push_back(c.vertex);
    }
    const auto records = game::RuntimeRiggingExample::Weigh(vertices, bones);
    ASSERT_EQ(records.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE("vertex " + std::to_string(i));
        EXPECT_EQ(records[i].bonesIndexes, cases[i].bonesIndexes);
        ASSERT_EQ(records[i].weights.size(), 2u);
        EXPECT_NEAR(records[i].weights[0], cases[i].weights[0], 2e-5f);
        EXPECT_NEAR(records[i].weights[1], cases[i].weights[1], 2e-5f);
    }
}

class SplinePrototypesTest : public testing_support::EngineTest {
  protected:
    engine::PathSpline* AddStraightPath(const std::string& name, float length, int points,
                                        float height = 0.0f) {
        auto* path = engine().CreateObject(name)->AddComponent<engine::PathSpline>();
        path->SetType(engine::SplineType::Linear);
        std::vector<engine::SplinePoint> ps;
        for (int i = 0; i < points; ++i) {
            ps.push_back(engine::SplinePoint::At(
                {length * static_cast<float>(i) / static_cast<float>(points - 1), height, 0.0f}));
        }
        path->SetPoints(ps);
        return path;
    }
    engine::PathFollower* AddFollowerObject(const std::string& name) {
        return engine().CreateObject(name)->AddComponent<engine::PathFollower>();
    }
    void Press(engine::Key key) {
        engine().System<engine::Input>().PressForOneFrame(key);
        Frames(1);
    }
};

TEST_F(SplinePrototypesTest, TestLaysBonesAndReversesWithW) {
    engine::PathSpline* path = AddStraightPath("path", 10.0f, 2);
    auto* test = engine().CreateObject("body")->AddComponent<game::Test>();
    test->path = path->refAs<engine::PathSpline>();
    test->divider = 2.0f;
    for (int i = 0; i < 4; ++i) {
        test->bones.push_back(engine().CreateObject("bone" + std::to_string(i))->ref());
    }
    test->Init(AddFollowerObject("head"));
    ASSERT_EQ(test->follwer.size(), 5u);
    EXPECT_EQ(test->speed, 0.0f);
    EXPECT_FLOAT_EQ(test->cacheSpeed, 0.05f);  // 1 / 10 / 2
    // 0.8 apart from the path start, the first two at the start.
    const std::vector<double> ends = {0.0, 0.0, 0.08, 0.16, 0.24};
    for (std::size_t i = 0; i < ends.size(); ++i) {
        EXPECT_NEAR(test->follwer[i]->clipEnd(), ends[i], 1e-6) << "follower " << i;
    }
    Frames(1);
    testing_support::ExpectNear(test->bones[3]->transform().position(), Vec3{1.6f, 0, 0});

    // The first press steps backwards: at the start of the path nothing moves.
    Press(engine::Key::W);
    EXPECT_FLOAT_EQ(test->speed, -0.05f);
    Frames(1);  // the key comes up
    EXPECT_NEAR(test->follwer[4]->clipEnd(), 0.24, 1e-6);
    // The second goes forward until the head reaches the end, then the step is 0.
    Press(engine::Key::W);
    EXPECT_FLOAT_EQ(test->speed, 0.05f);
    Frames(30);
    EXPECT_EQ(test->follwer[4]->clipEnd(), 1.0);
    EXPECT_EQ(test->speed, 0.0f);
    // The head was held at the end on its last step; the bones took the whole step.
    EXPECT_NEAR(test->follwer[3]->clipEnd(), 0.96, 1e-6);
    Press(engine::Key::W);
    EXPECT_FLOAT_EQ(test->speed, -0.05f);
    EXPECT_NEAR(test->follwer[4]->clipEnd(), 0.95, 1e-6);
}

// The rigger lengthens its template path, keeps the tail channel's world length, and hands a
// body with one bone per control point (and the head) to a Test on the target path.
TEST_F(SplinePrototypesTest, RuntimeRiggingBuildsABodyForATest) {
    engine::SceneObject* workshop = engine().CreateObject("workshop");
    workshop->transform().SetPosition({0, 1, 0});
    auto* computer = workshop->AddComponent<engine::PathSpline>();
    computer->SetType(engine::SplineType::Linear);
    std::vector<engine::SplinePoint> points;
    for (int i = 0; i < 5; ++i) {
        points.push_back(engine::SplinePoint::At({0.0f, 0.0f, static_cast<float>(i)}));
    }
    computer->SetPoints(points, engine::Space::Local);
    engine::SceneObject* meshObject = engine().CreateObject("mesh");
    meshObject->transform().SetPosition({7, 0, 3});
    auto* body = meshObject->AddComponent<engine::PathMesh>();
    body->SetSpline(computer);
    body->GetChannel(0).AddMesh(engine::MakeCapsule(0.4f, 0.2f, 8, 4));
    body->GetChannel(0).SetClipRange(0.25, 1.0);
    engine::PathMeshChannel& tail = body->AddChannel();
    tail.AddMesh(engine::MakeCapsule(0.3f, 0.2f, 8, 4));
    tail.SetClipRange(0.0, 0.25);
    engine::PathSpline* target = AddStraightPath("target", 20.0f, 3);

    auto* rigger = engine().CreateObject("rigger")->AddComponent<game::RuntimeRiggingExample>();
    rigger->head = [](engine::Engine& e) {
        engine::SceneObject* h = e.CreateObject("riggedHead");
        h->AddComponent<engine::PathFollower>();
        return h;
    };
    rigger->meshFilter = body->renderer()->refAs<engine::MeshRenderer>();
    rigger->computer = computer->refAs<engine::PathSpline>();
    rigger->targetPath = target->refAs<engine::PathSpline>();
    rigger->body = body->refAs<engine::PathMesh>();
    rigger->divider = 4.0f;
    rigger->pointsToAdd = 3;

    RunFor(0.1);
    EXPECT_EQ(computer->pointCount(), 8);
    EXPECT_NEAR(body->GetChannel(0).clipStart(), 0.25 * 4.0 / 7.0, 1e-9);
    EXPECT_NEAR(body->GetChannel(1).clipEnd(), 0.25 * 4.0 / 7.0, 1e-9);
    EXPECT_EQ(rigger->rigged(), nullptr);
    RunFor(0.2);
    game::Test* rigged = rigger->rigged();
    ASSERT_NE(rigged, nullptr);
    EXPECT_TRUE(rigged->isInit());
    EXPECT_EQ(rigged->bones.size(), 8u);
    ASSERT_EQ(rigged->follwer.size(), 9u);
    EXPECT_EQ(rigged->path.get(), target);
    EXPECT_FLOAT_EQ(rigged->cacheSpeed, 1.0f / 20.0f / 4.0f);
    // The head rides furthest along, 0.8 ahead of the last bone.
    EXPECT_NEAR(rigged->follwer.back()->clipEnd(), 0.8 * 7 / 20.0, 1e-6);
    auto* skinned = rigged->GetComponent<engine::SkinnedMeshRenderer>();
    ASSERT_NE(skinned, nullptr);
    EXPECT_EQ(skinned->sharedMaterial(), body->renderer()->sharedMaterial());
    EXPECT_EQ(skinned->sharedMesh()->vertices.size(), body->mesh()->vertices.size());
    // The body lies along its bones on the target path, one unit above them, wherever the
    // workshop's mesh object stood.
    Frames(1);
    const engine::Bounds bounds = skinned->worldBounds();
    EXPECT_NEAR(bounds.center.x, 2.4f, 0.5f);
    EXPECT_NEAR(bounds.center.y, 1.0f, 0.05f);
    EXPECT_NEAR(bounds.center.z, 0.0f, 0.05f);
}

TEST_F(SplinePrototypesTest, SineWaveSlidesByHeldKeysAndLogsItsLengths) {
    engine::PathSpline* straight = AddStraightPath("straight", 10.0f, 6);
    engine::PathSpline* zigzag = AddStraightPath("zigzag", 20.0f, 3);
    auto* mesh = engine().CreateObject("mesh")->AddComponent<engine::PathMesh>();
    mesh->SetSpline(straight);
    mesh->SetClipRange(0.0, 0.4);
    engine::PathFollower* follower = AddFollowerObject("follower");
    follower->SetSpline(straight);
    auto* wave = engine().CreateObject("wave")->AddComponent<game::SineWave>();
    wave->mesh = mesh->refAs<engine::PathMesh>();
    wave->follwer = follower->refAs<engine::PathFollower>();
    wave->starightPath = straight->refAs<engine::PathSpline>();
    wave->zigzagPath = zigzag->refAs<engine::PathSpline>();
    Frames(1);
    EXPECT_EQ(engine::Log::CountContaining("tempStarighLengh: 4"), 1);
    EXPECT_EQ(engine::Log::CountContaining("TempPercent: 0.2"), 1);

    auto& input = engine().System<engine::Input>();
    input.SetKeyDown(engine::Key::A, true);
    Frames(10);
    EXPECT_NEAR(mesh->clipStart(), 0.05, 1e-9);
    EXPECT_NEAR(follower->clipEnd(), 0.45, 1e-9);
    // Both held: D wins.
    input.SetKeyDown(engine::Key::D, true);
    Frames(4);
    EXPECT_DOUBLE_EQ(wave->value, -0.005);
    EXPECT_NEAR(mesh->clipEnd(), 0.43, 1e-9);

    // S swings points 0, 1 and 2 out along x and back, twice over two seconds.
    input.SetKeyDown(engine::Key::A, false);
    input.SetKeyDown(engine::Key::D, false);
    const Vec3 before = straight->GetPoint(1, engine::Space::Local).position;
    input.PressForOneFrame(engine::Key::S);
    RunFor(0.5);
    EXPECT_NEAR(straight->GetPoint(0, engine::Space::Local).position.x, -1.0f, 0.05f);
    EXPECT_NEAR(straight->GetPoint(1, engine::Space::Local).position.x, before.x + 1.0f, 0.05f);
    EXPECT_NEAR(straight->GetPoint(2, engine::Space::Local).position.x, 4.0f - 1.0f, 0.05f);
    EXPECT_NEAR(straight->GetPoint(3, engine::Space::Local).position.x, 6.0f, 1e-5f);
    RunFor(1.6);
    testing_support::ExpectNear(straight->GetPoint(1, engine::Space::Local).position, before);
}

TEST_F(SplinePrototypesTest, LookAtFollowKeepsItsDistanceAndTurnsToTheTarget) {
    engine::SceneObject* target = engine().CreateObject("target");
    auto* chaser = engine().CreateObject("chaser")->AddComponent<game::LookAtFollow>();
    chaser->speed = 6.0f;
    chaser->distance = 2.0f;
    chaser->transform().SetPosition({10, 0, 0});
    // No target: nothing moves.
    Frames(5);
    testing_support::ExpectNear(chaser->transform().position(), Vec3{10, 0, 0});

    chaser->target = target->ref();
    Frames(1);  // at most 6 / 60 nearer
    testing_support::ExpectNear(chaser->transform().position(), Vec3{9.9f, 0, 0});
    RunFor(2.0);
    testing_support::ExpectNear(chaser->transform().position(), Vec3{2, 0, 0});
    // Already at its goal it stays and has turned to face the target.
    RunFor(0.5);
    testing_support::ExpectNear(chaser->transform().position(), Vec3{2, 0, 0});
    testing_support::ExpectNear(chaser->transform().forward(), Vec3{-1, 0, 0}, 1e-3f);
}

}  // namespace
