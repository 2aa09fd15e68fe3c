#include <vector>

#include <gtest/gtest.h>

#include "engine/spline/path_spline.h"
#include "game/snakes/snake_rules.h"
#include "tests/support/snake_board.h"

namespace {

using engine::Vec2;
using game::Snake;
using game::puzzle::Verdict;

class TangleRulesTest : public testing_support::SnakeBoard {
  protected:
    static std::vector<Snake*> Listed(const Snake& snake) {
        std::vector<Snake*> out;
        for (const auto& entry : snake.tangledSnakes) {
            out.push_back(entry.get());
        }
        return out;
    }
    static std::vector<engine::SplinePoint> Points(const Snake& snake) {
        return snake.path->GetPoints(engine::Space::Local);
    }
};

// A lies under B and C: both cross its body, and their ways up the board are clear.
struct Pile {
    Snake* bottom;
    Snake* middle;
    Snake* top;
};

TEST_F(TangleRulesTest, ASnakeUnderTwoShakesWithBothAndEveryPointComesHome) {
    const Pile pile{MakeSnake(Straight({-4, 0}, {1, 0}, 17), 3, 0),
                    MakeSnake(Straight({-2, -4}, {0, 1}, 17), 3, 1),
                    MakeSnake(Straight({-0.5f, -4}, {0, 1}, 17), 3, 2)};
    Settle();
    EXPECT_EQ(Listed(*pile.bottom), (std::vector<Snake*>{pile.middle, pile.top}));
    EXPECT_EQ(Listed(*pile.middle), std::vector<Snake*>{pile.bottom});
    EXPECT_EQ(game::JudgeTap(*pile.bottom), Verdict::LiesUnder);
    EXPECT_EQ(game::JudgeTap(*pile.top), Verdict::MayLeave);
    const std::vector<std::vector<engine::SplinePoint>> before{
        Points(*pile.bottom), Points(*pile.middle), Points(*pile.top)};

    Tap(*pile.bottom);
    for (const Snake* s : {pile.bottom, pile.middle, pile.top}) {
        EXPECT_TRUE(s->shaking()) << s->object().name();
        EXPECT_EQ(s->input, 0.0f);
        EXPECT_FALSE(s->isExit);
    }
    RunFor(0.5);
    EXPECT_NE(Points(*pile.top), before[2]);  // wobbling now
    RunFor(0.55);                             // 1.05 s in
    EXPECT_TRUE(pile.bottom->shaking());
    RunFor(0.1);  // 1.15 s in
    const std::vector<Snake*> all{pile.bottom, pile.middle, pile.top};
    for (std::size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(all[i]->object().name());
        EXPECT_FALSE(all[i]->shaking());
        EXPECT_EQ(Points(*all[i]), before[i]);  // exactly, whatever the easing left
        for (const auto& follower : all[i]->followerList()) {
            EXPECT_TRUE(follower->suspended);
        }
    }

    // The top of the pile is free to go.
    Tap(*pile.top);
    EXPECT_TRUE(pile.top->isExit);
    EXPECT_FALSE(pile.bottom->shaking());
}

TEST_F(TangleRulesTest, EqualPrioritiesAndSnakesOutOfTanglesNeverTangle) {
    Snake* a = MakeSnake(Straight({-4, 0}, {1, 0}, 17), 3, 1);
    Snake* b = MakeSnake(Straight({-2, -4}, {0, 1}, 17), 3, 1);
    Snake* loose = MakeSnake(Straight({-4, 6}, {1, 0}, 17), 3, 0, /*canTangle=*/false);
    Snake* over = MakeSnake(Straight({-2, 3}, {0, 1}, 15), 3, 5);
    Settle();
    EXPECT_TRUE(a->tangledSnakes.empty());
    EXPECT_TRUE(b->tangledSnakes.empty());
    EXPECT_TRUE(loose->tangledSnakes.empty());
    EXPECT_TRUE(over->tangledSnakes.empty());

    // Lying under a snake of higher priority does not hold back a snake out of tangles.
    Tap(*loose);
    EXPECT_FALSE(loose->shaking());
    EXPECT_TRUE(loose->isExit);
    Tap(*a);
    EXPECT_TRUE(a->isExit);
}

TEST_F(TangleRulesTest, ASnakeGoneFromTheBoardIsPassedOverInTheLists) {
    Snake* under = MakeSnake(Straight({-4, 0}, {1, 0}, 17), 3, 0);
    Snake* above = MakeSnake(Straight({-2, -4}, {0, 1}, 17), 3, 1);
    Settle();
    ASSERT_EQ(Listed(*under), std::vector<Snake*>{above});
    // Removed without any contact ending: the entry stays, and must read as empty.
    engine().Destroy(&above->object());
    Frames(1);
    ASSERT_EQ(under->tangledSnakes.size(), 1u);
    EXPECT_FALSE(under->tangledSnakes[0]);
    EXPECT_TRUE(game::LiesOnTop(*under));
    EXPECT_EQ(game::JudgeTap(*under), Verdict::MayLeave);
    Tap(*under);
    EXPECT_TRUE(under->isExit);
    EXPECT_FALSE(under->shaking());
}

TEST_F(TangleRulesTest, ALeavingSnakeIsNeverShakenOffItsExitLine) {
    Snake* under = MakeSnake(Straight({-4, 0}, {1, 0}, 17), 3, 0);
    Snake* above = MakeSnake(Straight({-2, -4}, {0, 1}, 17), 3, 1);
    Settle();
    Tap(*above);
    ASSERT_TRUE(above->isExit);
    // Still listed: its tail has not passed yet.
    ASSERT_EQ(Listed(*under), std::vector<Snake*>{above});
    const std::vector<engine::SplinePoint> exitLine = Points(*above);
    Tap(*under);
    EXPECT_TRUE(under->shaking());
    EXPECT_FALSE(above->shaking());
    RunFor(0.3);
    EXPECT_EQ(Points(*above), exitLine);
}

TEST_F(TangleRulesTest, TheTangleEndsWhenTheOtherTailSlidesOut) {
    Snake* under = MakeSnake(Straight({-4, 0}, {1, 0}, 17), 3, 0);
    Snake* above = MakeSnake(Straight({-2, -4}, {0, 1}, 17), 3, 1);
    Settle();
    Tap(*above);
    RunFor(0.6);
    EXPECT_TRUE(under->tangledSnakes.empty());
    EXPECT_EQ(game::JudgeTap(*under), Verdict::MayLeave);
}

// A top snake sent sliding up to a narrow wall by a tap. At readiness it lies on a lower snake
// that runs alongside it, its way up clear of the wall; on the way up its body brushes past a
// third snake, of lower priority too, lying just beside its path. Both lie off its centre line,
// so neither stops it.
struct SlideUpToAWall {
    Snake* top;
    Snake* under;
    Snake* beside;
};

class SlidUpToAWall : public TangleRulesTest {
  protected:
    SlideUpToAWall Start() {
        SlideUpToAWall s{MakeSnake(Straight({0, -10}, {0, 1}, 25), 3, 1),
                         MakeSnake(Straight({-0.7f, -11}, {0, 1}, 26), 3, 0),
                         MakeSnake(Straight({0.7f, 5.6f}, {0, -1}, 26), 3, 0)};
        MakeWall({0, 8}, {1, 1});
        Settle();
        EXPECT_EQ(Listed(*s.top), std::vector<Snake*>{s.under});
        EXPECT_TRUE(s.beside->tangledSnakes.empty());
        EXPECT_EQ(game::JudgeTap(*s.top), Verdict::Blocked);
        Tap(*s.top);
        RunFor(1.5);
        EXPECT_EQ(s.top->input, 0.0f);
        EXPECT_GT(s.top->awayFromHome(), 0.0);
        return s;
    }
};

TEST_F(SlidUpToAWall, ContactsMadeOnTheWayTieNoKnotAndTheTangleBehindIsUndone) {
    const SlideUpToAWall s = Start();
    // Its tail has left the snake it lay on; the one it came to rest beside lies under nothing.
    EXPECT_TRUE(s.top->tangledSnakes.empty());
    EXPECT_TRUE(s.under->tangledSnakes.empty());
    EXPECT_TRUE(s.beside->tangledSnakes.empty());
    EXPECT_EQ(game::JudgeTap(*s.under), Verdict::MayLeave);
    EXPECT_EQ(game::JudgeTap(*s.top), Verdict::Blocked);
}

TEST_F(SlidUpToAWall, BackedOffHomeItLiesOnlyOnTheSnakeItLayOnAtReadiness) {
    const SlideUpToAWall s = Start();
    Tap(*s.top);  // the wall lies right ahead: it backs off
    EXPECT_LT(s.top->input, 0.0f);
    RunFor(1.5);
    EXPECT_EQ(s.top->input, 0.0f);
    EXPECT_EQ(s.top->awayFromHome(), 0.0);
    EXPECT_EQ(Listed(*s.top), std::vector<Snake*>{s.under});
    EXPECT_EQ(Listed(*s.under), std::vector<Snake*>{s.top});
    EXPECT_TRUE(s.beside->tangledSnakes.empty());
    EXPECT_EQ(game::JudgeTap(*s.under), Verdict::LiesUnder);
}

TEST_F(TangleRulesTest, ABackingSnakeSlidesBackOverTheSnakeItLayOn) {
    // The top snake lies across the lower one's body near its tail; a tap slides it up to the
    // wall, its tail off the lower snake, and the next backs it off over the lower snake home.
    Snake* top = MakeSnake(Straight({0, -10}, {0, 1}, 25), 3, 1);
    Snake* under = MakeSnake(Straight({-4, -8.5f}, {1, 0}, 25), 3, 0);
    MakeWall({0, 8}, {1, 1});
    Settle();
    ASSERT_EQ(Listed(*top), std::vector<Snake*>{under});
    Tap(*top);
    RunFor(1.5);
    ASSERT_GT(top->awayFromHome(), 0.0);
    EXPECT_EQ(game::JudgeTap(*under), Verdict::MayLeave);
    Tap(*top);
    RunFor(1.5);
    EXPECT_EQ(top->input, 0.0f);
    EXPECT_EQ(top->awayFromHome(), 0.0);
    EXPECT_EQ(Listed(*under), std::vector<Snake*>{top});
    EXPECT_EQ(game::JudgeTap(*under), Verdict::LiesUnder);
}

// A top snake sent sliding toward a wall (which the look-ahead ray does not stop at), with the
// snake under it tapped a frame later, so that it shakes while it slides.
struct SlidingShake {
    Snake* top;
    Snake* under;
};

class ShakenWhileSliding : public TangleRulesTest {
  protected:
    SlidingShake Start(int pathPoints) {
        SlidingShake s{MakeSnake(Straight({0, -8}, {0, 1}, pathPoints), 3, 1),
                       MakeSnake(Straight({-4, -4}, {1, 0}, 17), 3, 0)};
        // Across the way, so the tap slides the top snake, but no wall, which would stop it.
        engine::SceneObject* post = engine().CreateObject("post");
        post->transform().SetPosition({0.0f, 0.0f, 10.0f});
        post->AddComponent<engine::BoxCollider>()->size = {2.0f, 1.0f, 0.2f};
        Settle();
        EXPECT_EQ(game::JudgeTap(*s.top), Verdict::Blocked);
        Tap(*s.top);
        EXPECT_GT(s.top->input, 0.0f);
        Tap(*s.under);
        EXPECT_TRUE(s.under->shaking());
        EXPECT_TRUE(s.top->shaking());
        return s;
    }
};

TEST_F(ShakenWhileSliding, AWobbleCutShortByTheExitLeavesTheAuthoredPointsBehind) {
    const SlidingShake s = Start(21);
    const std::vector<engine::SplinePoint> authored = Points(*s.top);
    // The head reaches 0.98 of the path and commits while the wobble still runs.
    for (int i = 0; i < 60 && !s.top->isExit; ++i) {
        Frames(1);
    }
    ASSERT_TRUE(s.top->isExit);
    EXPECT_FALSE(s.top->shaking());
    const std::vector<engine::SplinePoint> exitLine = Points(*s.top);
    ASSERT_GT(exitLine.size(), authored.size());
    // It committed with its head at 0.98 of a 20-unit path: in the last authored segment, so
    // every authored point but the last is kept as it was, unwobbled.
    for (std::size_t i = 0; i + 1 < authored.size(); ++i) {
        EXPECT_EQ(exitLine[i], authored[i]) << i;
    }
    // Nothing writes over the exit line afterwards.
    RunFor(1.2);
    if (s.top->object().activeInHierarchy() && !s.top->isDestroying()) {
        EXPECT_EQ(Points(*s.top), exitLine);
    }
}

TEST_F(ShakenWhileSliding, ABodyShakenOnTheMoveKeepsFollowingItsPath) {
    const SlidingShake s = Start(51);
    RunFor(1.15);
    ASSERT_FALSE(s.top->isExit);
    EXPECT_FALSE(s.top->shaking());
    EXPECT_GT(s.top->input, 0.0f);
    for (const auto& follower : s.top->followerList()) {
        EXPECT_FALSE(follower->suspended);
    }
    // The bones keep up with their windows: the head stands where its clip puts it.
    Frames(2);
    const engine::Vec3 expected = s.top->path->EvaluatePosition(s.top->headFollower()->percent());
    EXPECT_NEAR(HeadAt(*s.top).z, expected.z, 1e-3f);
}

TEST_F(TangleRulesTest, AShakeOfATwoPointPathEndsByItself) {
    // No control point from 2 on to wobble, so no last point's wobble to end the shake.
    Snake* under = MakeSnake(MakePath({{-4, 0}, {12, 0}}), 3, 0);
    MakeSnake(Straight({-2, -4}, {0, 1}, 17), 3, 1);
    Settle();
    Tap(*under);
    EXPECT_TRUE(under->shaking());
    RunFor(0.15);
    EXPECT_FALSE(under->shaking());
    EXPECT_EQ(game::JudgeTap(*under), Verdict::LiesUnder);
}

TEST_F(TangleRulesTest, TapsOnABusySnakeAreIgnored) {
    Snake* snake = MakeSnake(Straight({-4, 0}, {1, 0}, 17), 3, 0);
    Settle();
    Tap(*snake);
    ASSERT_TRUE(snake->isExit);
    EXPECT_FALSE(game::JudgeTap(*snake).has_value());
    EXPECT_TRUE(game::IsBusy(*snake));
}

}  // namespace
