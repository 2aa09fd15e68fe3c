#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "game/prototypes/player_controller.h"
#include "game/prototypes/tail_part.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/vec_expect.h"

namespace {

using engine::Vec3;
using game::PlayerController;
using game::TailPart;
using game::Trail;

class TailTrailTest : public testing_support::EngineTest {
  protected:
    PlayerController* AddHead(Vec3 at, unsigned int startingLength) {
        engine::SceneObject* head = engine().CreateObject("head");
        head->transform().SetPosition(at);
        auto* player = head->AddComponent<PlayerController>();
        player->startingLength = startingLength;
        return player;
    }
    TailPart* AddPart(engine::SceneObject& parent, float margin) {
        auto* part = engine().CreateObject("part")->AddComponent<TailPart>();
        part->parent = parent.ref();
        part->margin = margin;
        return part;
    }
};

// The trail laid on the first frame runs back from the head along -z, 0.2 apart.
TEST_F(TailTrailTest, InitialTrailHasFivePointsPerUnitOfStartingLength) {
    struct Case {
        unsigned int startingLength;
        std::size_t points;
    };
    for (const Case c : {Case{0, 0}, Case{1, 5}, Case{3, 15}, Case{4, 20}}) {
        PlayerController* player = AddHead({2, 0, 1}, c.startingLength);
        Frames(1);
        SCOPED_TRACE("startingLength " + std::to_string(c.startingLength));
        ASSERT_EQ(player->path.size(), c.points);
        for (std::size_t i = 0; i < c.points; ++i) {
            testing_support::ExpectNear(player->path[i],
                                        Vec3{2.0f, 0.0f, 1.0f - 0.2f * static_cast<float>(i)});
        }
        engine().Destroy(&player->object());
    }
}

TEST_F(TailTrailTest, TrailGrowsOnlyWhenTheHeadIsMoreThanASpacingAway) {
    PlayerController* player = AddHead({0, 0, 0}, 1);
    Frames(1);
    ASSERT_EQ(player->path.size(), 5u);
    player->transform().SetPosition({0, 0, 0.19f});
    engine().Step(engine::Time::kFixedStep);
    EXPECT_EQ(player->path.size(), 5u);
    player->transform().SetPosition({0, 0, 0.21f});
    engine().Step(engine::Time::kFixedStep);
    ASSERT_EQ(player->path.size(), 6u);
    testing_support::ExpectNear(player->path.front(), Vec3{0, 0, 0.21f});
}

// With fewer than two parts nothing follows and the trail is never cut; with two, the trail
// is cut back to the node the last part faces.
TEST_F(TailTrailTest, TailMovesAndCutsTheTrailOnlyFromTwoPartsOn) {
    PlayerController* player = AddHead({0, 0, 0}, 3);
    TailPart* first = AddPart(player->object(), 0.5f);
    first->transform().SetPosition({5, 0, 5});
    player->tail.push_back(first->refAs<TailPart>());
    Frames(2);
    EXPECT_EQ(player->path.size(), 15u);
    testing_support::ExpectNear(first->transform().position(), Vec3{5, 0, 5});

    TailPart* second = AddPart(first->object(), 0.45f);
    player->tail.push_back(second->refAs<TailPart>());
    Frames(1);
    testing_support::ExpectNear(first->transform().position(), Vec3{0, 0, -0.5f});
    testing_support::ExpectNear(second->transform().position(), Vec3{0, 0, -0.95f});
    // The second part faces the point at -0.8, the fifth from the head.
    EXPECT_EQ(player->path.size(), 5u);
    testing_support::ExpectNear(player->path.back(), Vec3{0, 0, -0.8f});
}

// FollowTrail on hand-worked trails (newest first) and margins.
TEST_F(TailTrailTest, FollowTrailSitsAboutAMarginBehindItsParent) {
    struct Case {
        std::string what;
        Trail trail;
        Vec3 parent;
        float margin;
        Vec3 placed;
        std::size_t node;
    };
    const Trail straight = {{0, 0, 0}, {0, 0, -0.2f}, {0, 0, -0.4f}, {0, 0, -0.6f}, {0, 0, -0.8f}};
    const std::vector<Case> cases = {
        {"straight, exactly a margin back", straight, {0, 0, 0}, 0.5f, {0, 0, -0.5f}, 2},
        {"straight, between two points", straight, {0, 0, 0}, 0.55f, {0, 0, -0.55f}, 2},
        // Around a corner the part stops on the last point within reach and moves toward the
        // next: 0.6038 from its parent rather than 0.5.
        {"bent",
         {{0.4f, 0, 0}, {0.2f, 0, 0}, {0, 0, 0}, {0, 0, -0.2f}, {0, 0, -0.4f}},
         {0.6f, 0, 0},
         0.5f,
         {0, 0, -0.2f + 0.1324555f},
         2},
        // The parent is farther than the trail is long: the part leaves the newest point and
        // closes in on the parent.
        {"trail used up",
         {{0, 0, 0}, {0, 0, -0.2f}, {0, 0, -0.4f}},
         {0, 0, 3},
         0.5f,
         {0, 0, 2.5f},
         0},
        // The parent is nearer than a margin to the oldest point: the part backs off from it.
        {"parent close",
         {{0, 0, 0}, {0, 0, -0.2f}, {0, 0, -0.4f}},
         {0, 0, -0.2f},
         0.5f,
         {0, 0, -0.7f},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::SceneObject* parent = engine().CreateObject("parent");
        parent->transform().SetPosition(c.parent);
        TailPart* part = AddPart(*parent, c.margin);
        EXPECT_EQ(part->FollowTrail(c.trail), c.node);
        testing_support::ExpectNear(part->transform().position(), c.placed);
    }
}

}  // namespace
