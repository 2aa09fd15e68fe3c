/*
 * Checks the pointer arithmetic of the reward multiplier as plain functions, then the component
 * that uses it. SweepPosition turns elapsed time into a place from 0 to 1, SegmentAt turns that
 * place into a segment, and the chooser publishes the segment's multiplier in SaveData and on its
 * label until Fix freezes it.
 */
#include "game/levelplay/multiplier_chooser.h"

#include <gtest/gtest.h>

#include "game/records/save_data.h"
#include "tests/support/engine_fixture.h"

namespace {

using game::SegmentAt;
using game::SweepPosition;

TEST(MultiplierChooser, ThePointerSweepsToAndFroAndFallsInOneSegment) {
    // elapsed, sweep, position
    const std::tuple<double, double, float> sweeps[] = {
        {0.0, 1.2, 0.0f}, {0.6, 1.2, 0.5f}, {1.2, 1.2, 1.0f},
        {1.8, 1.2, 0.5f}, {2.4, 1.2, 0.0f}, {3.0, 1.2, 0.5f},
    };
    // The motion repeats every two sweeps: 1.8 s at 1.2 s a sweep is 1.5 sweeps, so the pointer is
    // half-way back, at 0.5.
    for (const auto& [elapsed, sweep, position] : sweeps) {
        EXPECT_NEAR(SweepPosition(elapsed, sweep), position, 1e-5) << elapsed;
    }
    // position, segments, segment: the right end belongs to the last segment.
    const std::tuple<float, int, int> segments[] = {
        {0.0f, 6, 0},   {0.1666f, 6, 0}, {0.1667f, 6, 1}, {0.5f, 6, 3},
        {0.999f, 6, 5}, {1.0f, 6, 5},    {-0.2f, 6, 0},   {0.5f, 0, -1},
    };
    // 0.5 of 6 segments is segment 3; places outside the bar are held to the end segments, and a
    // bar without segments gives -1.
    for (const auto& [position, count, segment] : segments) {
        EXPECT_EQ(SegmentAt(position, count), segment) << position << " of " << count;
    }
}

class MultiplierChooserTest : public testing_support::EngineTest {};

TEST_F(MultiplierChooserTest, TheMultiplierIsSetFromTheFirstFrameAndTheTapFixesIt) {
    // Cleared because it is static, so the 2 below can only come from the chooser.
    game::SaveData::rewardMultiplier = 0;
    engine::SceneObject* o = engine().CreateObject("multiplierBar");
    o->SetActive(false);
    auto* chooser = o->AddComponent<game::MultiplierChooser>();
    chooser->goldCube = o->AddComponent<game::GoldCubeScreen>()->refAs<game::GoldCubeScreen>();
    auto* label = engine().CreateObject("label")->AddComponent<engine::Text>();
    chooser->buttonLabel = label->refAs<engine::Text>();
    // Activated after wiring, since the multiplier and label are checked without running a frame.
    o->SetActive(true);
    EXPECT_EQ(game::SaveData::rewardMultiplier, 2);
    EXPECT_EQ(label->text(), "Collect \u00d72");
    RunFor(0.6);  // half way across: the fourth segment, x5
    chooser->Fix();
    EXPECT_EQ(game::SaveData::rewardMultiplier, 5);
    EXPECT_EQ(label->text(), "Collect \u00d75");
    RunFor(1.0);
    EXPECT_EQ(game::SaveData::rewardMultiplier, 5);
    EXPECT_EQ(chooser->value(), 5);
}

}  // namespace
