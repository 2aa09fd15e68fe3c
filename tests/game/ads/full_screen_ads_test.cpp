/*
 * Checks the claims that let one full-screen show at a time have the screen, and the holds that
 * keep app-open ads back. A claim tests true if it got the screen and returns it through GiveBack
 * or its destructor. Both states are static, so a test has to end with the screen free and no hold
 * alive.
 */
#include "game/ads/full_screen_ads.h"

#include <utility>

#include <gtest/gtest.h>

namespace {

using game::FullScreenAds;
using sdk::AdKind;

TEST(FullScreenAdsTest, OneShowHasTheScreenAndFreesOnlyWhatItTook) {
    FullScreenAds::Claim video = FullScreenAds::Take(AdKind::Rewarded);
    ASSERT_TRUE(video);
    EXPECT_EQ(FullScreenAds::onScreen(), 1);
    EXPECT_EQ(FullScreenAds::holder(), AdKind::Rewarded);
    // These refused claims are destroyed at once, and the holder checked further down is still the
    // video.
    EXPECT_FALSE(FullScreenAds::Take(AdKind::AppOpen)) << "refused while the video has it";
    EXPECT_FALSE(FullScreenAds::Take(AdKind::Rewarded)) << "refused to the same kind too";

    // A refused show giving back what it never had leaves the video's screen alone.
    FullScreenAds::Claim refused = FullScreenAds::Take(AdKind::Interstitial);
    refused.GiveBack();
    EXPECT_EQ(FullScreenAds::holder(), AdKind::Rewarded);

    FullScreenAds::Claim moved = std::move(video);
    EXPECT_FALSE(video);
    video.GiveBack();
    EXPECT_EQ(FullScreenAds::onScreen(), 1) << "the moved-from claim holds nothing";

    moved.GiveBack();
    EXPECT_EQ(FullScreenAds::onScreen(), 0);
    EXPECT_EQ(FullScreenAds::holder(), std::nullopt);

    // A claim given back twice does not free the screen of the show after it.
    FullScreenAds::Claim next = FullScreenAds::Take(AdKind::Interstitial);
    ASSERT_TRUE(next);
    moved.GiveBack();
    EXPECT_EQ(FullScreenAds::holder(), AdKind::Interstitial);
    { FullScreenAds::Claim gone = std::move(next); }
    EXPECT_EQ(FullScreenAds::onScreen(), 0) << "a claim let go of gives the screen back";
}

TEST(FullScreenAdsTest, AppOpenIsHeldWhileAnyHoldLives) {
    EXPECT_FALSE(FullScreenAds::appOpenHeld());
    {
        // Holds nest: with two alive, the end of the inner one leaves app-open held until the
        // outer one ends too.
        FullScreenAds::AppOpenHold outer;
        {
            FullScreenAds::AppOpenHold inner;
            EXPECT_TRUE(FullScreenAds::appOpenHeld());
        }
        EXPECT_TRUE(FullScreenAds::appOpenHeld());
    }
    EXPECT_FALSE(FullScreenAds::appOpenHeld());
}

}  // namespace
