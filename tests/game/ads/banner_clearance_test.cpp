/*
 * Switches a simulated banner on and off and checks that the orthographic camera widens and shifts
 * by just enough to keep its old view outside the strip. Each SetBanner call is followed by one
 * frame, in which the clearance component reacts. Hiding the banner has to restore the starting
 * size and position exactly, so the second row starts from the same view as the first.
 */
#include "game/ads/banner_clearance.h"

#include <gtest/gtest.h>

#include "engine/core/camera.h"
#include "sdk/ads/ad_simulator.h"
#include "tests/support/engine_fixture.h"

namespace {

using Row = sdk::AdSimulator::BannerRow;

class BannerClearanceTest : public testing_support::EngineTest {};

// The world the whole screen showed before must fill exactly the part the strip leaves free.
TEST_F(BannerClearanceTest, TheOldViewFillsWhatTheStripLeavesFree) {
    engine().screen().width = 540;
    engine().screen().height = 960;
    engine::SceneObject* o = engine().CreateObject("Main Camera");
    o->transform().SetPosition(engine::Vec3{0.0f, 30.0f, 2.0f});
    auto* camera = o->AddComponent<engine::Camera>();
    camera->orthographicSize = 17.0f;
    o->AddComponent<game::BannerClearance>();
    auto& sim = engine().System<sdk::AdSimulator>();
    // 150 of 1920 reference units.
    const float share = 150.0f / 1920.0f;
    for (Row row : {Row::Bottom, Row::Top}) {
        sim.SetBanner("test", true, row);
        Frames(1);
        const float size = camera->orthographicSize;
        const float z = o->transform().position().z;
        // The full view is 2 * size high. With size 17 and share 0.078125, the new size is 17 /
        // 0.921875, about 18.44, and the strip about 2.88. For a bottom banner z drops to about
        // 0.56.
        const float strip = 2.0f * share * size;
        const float freeLow = row == Row::Bottom ? z - size + strip : z - size;
        const float freeHigh = row == Row::Top ? z + size - strip : z + size;
        EXPECT_NEAR(freeLow, 2.0f - 17.0f, 1e-4f);
        EXPECT_NEAR(freeHigh, 2.0f + 17.0f, 1e-4f);
        sim.SetBanner("test", false, row);
        Frames(1);
        EXPECT_FLOAT_EQ(camera->orthographicSize, 17.0f);
        EXPECT_FLOAT_EQ(o->transform().position().z, 2.0f);
    }
    // A centred strip covers no edge: the view stays.
    sim.SetBanner("test", true, Row::Centre);
    Frames(1);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 17.0f);
}

}  // namespace
