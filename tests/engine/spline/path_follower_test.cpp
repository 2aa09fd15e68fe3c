/*
 * Checks a follower that keeps its object on a spline, at a place chosen within a clip window. The
 * fixture builds a five-point path and MakeFollower attaches followers to it; tests then change
 * the window, the path or the object and compare the transform with the path evaluated directly.
 * Placement happens inside the frame, after Update and before LateUpdate, so the tests run a frame
 * before they look at the transform. A follower places its object again only after a change, and
 * not at all while suspended.
 */
#include "engine/spline/path_follower.h"

#include <vector>

#include <gtest/gtest.h>

#include "tests/support/vec_expect.h"

#include "engine/core/engine.h"
#include "engine/spline/path_follower_system.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::PathFollower;
using engine::PathSpline;
using engine::SplinePoint;
using engine::SplineType;
using engine::Vec3;

using testing_support::ExpectNear;

class PathFollowerTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        path_ = engine().CreateObject("path")->AddComponent<PathSpline>();
        path_->SetType(SplineType::CatmullRom);
        std::vector<SplinePoint> points;
        for (Vec3 p :
             {Vec3{0, 0, 0}, Vec3{2, 0, 3}, Vec3{-1, 0, 6}, Vec3{1, 0, 8}, Vec3{4, 0, 9}}) {
            points.push_back(SplinePoint::At(p));
        }
        path_->SetPoints(points);
    }
    PathFollower& MakeFollower() {
        auto* follower = engine().CreateObject("bone")->AddComponent<PathFollower>();
        follower->SetSpline(path_);
        // The start position is relative to the window: 1 puts the object at clipEnd and 0 at
        // clipStart, so most tests can steer it through the end alone.
        follower->SetStartPosition(1.0);
        return *follower;
    }

    PathSpline* path_ = nullptr;
};

struct ClipCase {
    const char* what;
    double start, end;  // window before
    bool setBoth;       // SetClipRange(a, b), otherwise SetClipEnd(b) after SetClipStart(a)
    double a, b;
    double wantStart, wantEnd;
};

TEST_F(PathFollowerTest, WindowIsClampedAndAnEndBelowTheStartPullsItDown) {
    const ClipCase cases[] = {
        {"end above 1 is clamped", 0.2, 0.5, false, 0.2, 1.7, 0.2, 1.0},
        {"start below 0 is clamped", 0.2, 0.5, false, -0.4, 0.5, 0.0, 0.5},
        {"end below start pulls the start down", 0.5, 0.8, false, 0.5, 0.3, 0.3, 0.3},
        {"negative end pulls both to 0", 0.5, 0.8, false, 0.5, -0.2, 0.0, 0.0},
        {"range set at once", 0.0, 1.0, true, 0.25, 0.75, 0.25, 0.75},
        {"range clamps both ends", 0.3, 0.6, true, -1.0, 2.0, 0.0, 1.0},
        {"range with end below start", 0.0, 1.0, true, 0.6, 0.2, 0.2, 0.2},
    };
    for (const ClipCase& c : cases) {
        // A new follower for each row, so no window carries over from the row before.
        PathFollower& f = MakeFollower();
        f.SetClipRange(c.start, c.end);
        if (c.setBoth) {
            f.SetClipRange(c.a, c.b);
        } else {
            // The end is set last and wins: from a window of 0.5 to 0.8, an end of 0.3 drags the
            // start down to 0.3 as well. SetClipRange settles a reversed pair the same way,
            // turning (0.6, 0.2) into 0.2 and 0.2.
            f.SetClipStart(c.a);
            f.SetClipEnd(c.b);
        }
        EXPECT_DOUBLE_EQ(f.clipStart(), c.wantStart) << c.what;
        EXPECT_DOUBLE_EQ(f.clipEnd(), c.wantEnd) << c.what;
    }
}

TEST_F(PathFollowerTest, SitsAtItsPercentFacingAlongThePathWithWorldUp) {
    PathFollower& f = MakeFollower();
    f.SetClipRange(0.1, 0.6);
    Frames(1);
    const engine::Transform& t = f.transform();
    ExpectNear(t.position(), path_->EvaluatePosition(0.6), 1e-5f);
    // For unit vectors this allows an angle of about 0.8 degrees.
    EXPECT_GT(glm::dot(t.forward(), path_->EvaluateForward(0.6)), 0.9999f);
    ExpectNear(t.up(), engine::kUp, 1e-5f);

    f.SetStartPosition(0.0);
    Frames(1);
    // The window is still 0.1 to 0.6; only the place within it went from its end to its start.
    ExpectNear(t.position(), path_->EvaluatePosition(0.1), 1e-5f);
}

// Moves the window in Update and records where the object is by the late callbacks.
class WindowMover : public engine::Component {
  public:
    PathFollower* follower = nullptr;
    Vec3 seenInLateUpdate{0.0f};
    void Update() override { follower->SetClipEnd(follower->clipEnd() + 0.1); }
    void LateUpdate() override { seenInLateUpdate = follower->transform().position(); }
};

TEST_F(PathFollowerTest, PlacementFollowsThisFramesUpdate) {
    PathFollower& f = MakeFollower();
    f.SetClipEnd(0.2);
    auto* mover = engine().CreateObject("mover")->AddComponent<WindowMover>();
    mover->follower = &f;
    Frames(3);
    // Three updates of 0.1 take the end from 0.2 to 0.5. The last LateUpdate must see the object
    // at 0.5; a placement made before Update would lag a frame behind, at 0.4.
    EXPECT_NEAR(f.clipEnd(), 0.5, 1e-12);
    ExpectNear(mover->seenInLateUpdate, path_->EvaluatePosition(0.5), 1e-5f);
}

TEST_F(PathFollowerTest, SuspendedFollowerLeavesItsObjectWhereItIs) {
    PathFollower& f = MakeFollower();
    f.SetClipEnd(0.3);
    Frames(1);
    const Vec3 placed = f.transform().position();

    f.suspended = true;
    f.SetClipEnd(0.9);
    path_->SetPointPosition(1, {5, 0, 3});
    Frames(3);
    // A tolerance of zero: neither the new window nor the edited path may move the object at all.
    ExpectNear(f.transform().position(), placed, 0.0f);

    f.transform().SetPosition({7, 7, 7});
    Frames(1);
    // While suspended, the follower also leaves alone a position set by other code.
    ExpectNear(f.transform().position(), {7, 7, 7}, 0.0f);

    f.suspended = false;
    Frames(1);
    // One frame is enough to catch up with both the window and the path edits made during the
    // suspension.
    ExpectNear(f.transform().position(), path_->EvaluatePosition(0.9), 1e-5f);
}

TEST_F(PathFollowerTest, DoesNoWorkUntilItsWindowOrPathChanges) {
    PathFollower& f = MakeFollower();
    f.SetClipEnd(0.4);
    Frames(1);
    // The version tracks changes to the transform, so finding it equal after five idle frames
    // shows that the object was not placed again.
    const auto version = f.transform().version();
    Frames(5);
    EXPECT_EQ(f.transform().version(), version) << "nothing changed, nothing placed";

    path_->SetPointPosition(2, {-2, 0, 6});
    Frames(1);
    EXPECT_NE(f.transform().version(), version);
    ExpectNear(f.transform().position(), path_->EvaluatePosition(0.4), 1e-5f);

    // Something else moving the object counts as a change too: the follower puts it back.
    f.transform().SetPosition({9, 9, 9});
    Frames(1);
    ExpectNear(f.transform().position(), path_->EvaluatePosition(0.4), 1e-5f);
}

TEST_F(PathFollowerTest, OnlyEnabledFollowersAreVisitedAndALostPathIsHarmless) {
    PathFollower& a = MakeFollower();
    PathFollower& b = MakeFollower();
    auto& system = engine().System<engine::PathFollowerSystem>();
    EXPECT_EQ(system.followerCount(), 2u);
    b.object().SetActive(false);
    // The count drops as soon as the object is deactivated, without waiting for a frame.
    EXPECT_EQ(system.followerCount(), 1u);
    engine().Destroy(&a.object());
    Frames(1);
    EXPECT_EQ(system.followerCount(), 0u);

    b.object().SetActive(true);
    // Follower `b` is active again when its path goes, so the two frames must run with no path to
    // evaluate. Its spline() then reads null, while the fixture's own `path_` dangles and must not
    // be used after this.
    engine().Destroy(&path_->object());
    Frames(2);
    EXPECT_EQ(b.spline(), nullptr);
}

}  // namespace
