/*
 * Checks which part of the screen the banner strip reports as covered, by placing banners directly
 * in the ad simulator, without an ad manager, and asking for the strip after each change. An empty
 * result stands for "no edge covered".
 */
#include "game/ads/banner_strip.h"

#include <gtest/gtest.h>

#include "sdk/ads/ad_simulator.h"
#include "tests/support/engine_fixture.h"

namespace {

using Row = sdk::AdSimulator::BannerRow;

class BannerStripTest : public testing_support::EngineTest {};

// 150 of the reference's 1920 units tall, along the edge the banner shows at; a centred or
// hidden banner covers no edge.
TEST_F(BannerStripTest, TheStripCoversTheEdgeTheBannerShowsAt) {
    // Half the reference height, so the strip is 150 * 960 / 1920 = 75 pixels tall: from 885 to
    // 960 at the bottom, from 0 to 75 at the top.
    engine().screen().width = 540;
    engine().screen().height = 960;
    auto& sim = engine().System<sdk::AdSimulator>();
    EXPECT_FALSE(game::BannerStrip::Covered(engine()).has_value());
    sim.SetBanner("test", true, Row::Bottom);
    std::optional<engine::UiRect> strip = game::BannerStrip::Covered(engine());
    ASSERT_TRUE(strip.has_value());
    EXPECT_FLOAT_EQ(strip->min.y, 960.0f - 75.0f);
    EXPECT_FLOAT_EQ(strip->max.y, 960.0f);
    EXPECT_FLOAT_EQ(strip->max.x, 540.0f);
    sim.SetBanner("test", true, Row::Top);
    strip = game::BannerStrip::Covered(engine());
    ASSERT_TRUE(strip.has_value());
    EXPECT_FLOAT_EQ(strip->min.y, 0.0f);
    EXPECT_FLOAT_EQ(strip->max.y, 75.0f);
    sim.SetBanner("test", true, Row::Centre);
    EXPECT_FALSE(game::BannerStrip::Covered(engine()).has_value());
    sim.SetBanner("test", false, Row::Bottom);
    EXPECT_FALSE(game::BannerStrip::Covered(engine()).has_value());
}

}  // namespace
