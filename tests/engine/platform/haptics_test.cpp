/*
 * Sends vibration requests through the static Haptics state, first with no device and then with a
 * fake one, and compares how many were asked for with how many a device accepted.
 */
#include "engine/platform/haptics.h"

#include <gtest/gtest.h>

namespace {

using engine::Haptics;

class HapticsTest : public ::testing::Test {
  protected:
    void TearDown() override { Haptics::ResetToDefaults(); }
};

TEST_F(HapticsTest, EveryRequestIsCountedAndOnlyADeviceThatTakesItPlaysIt) {
    Haptics::ResetToDefaults();
    Haptics::Vibrate(0.5f, 0.1);
    EXPECT_EQ(Haptics::count(), 1);
    EXPECT_EQ(Haptics::played(), 0);

    float gotStrength = -1.0f;
    double gotSeconds = -1.0;
    // Captured by reference, so flipping it later changes the fake device's answer without
    // installing another.
    bool accept = false;
    Haptics::SetDevice([&](float strength, double seconds) {
        gotStrength = strength;
        gotSeconds = seconds;
        return accept;
    });
    // A device with nothing connected refuses: counted, not played.
    Haptics::Vibrate(0.3f, 0.2);
    EXPECT_EQ(Haptics::count(), 2);
    EXPECT_EQ(Haptics::played(), 0);
    accept = true;
    // Out-of-range requests reach the device clamped.
    Haptics::Vibrate(3.0f, -1.0);
    // Only the last of three requests was accepted.
    EXPECT_EQ(Haptics::played(), 1);
    EXPECT_FLOAT_EQ(gotStrength, 1.0f);
    EXPECT_DOUBLE_EQ(gotSeconds, 0.0);
    EXPECT_FLOAT_EQ(Haptics::lastStrength(), 1.0f);
}

}  // namespace
