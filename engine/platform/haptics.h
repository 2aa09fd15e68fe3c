#pragma once

#include <functional>

namespace engine {

// A short buzz of the device. Phones vibrate; the desktop window rumbles a connected game
// controller; headless runs only record what was asked. Process-wide; main thread only.
class Haptics {
  public:
    // Plays one rumble of `strength` (0..1) for `seconds`; false when the device has nothing
    // to rumble with.
    using Device = std::function<bool(float strength, double seconds)>;

    // Every request is counted, whether or not a device took it.
    static void Vibrate(float strength, double seconds);
    static void SetDevice(Device device);

    static int count();
    static float lastStrength();
    static double lastSeconds();
    // How many requests a device actually played.
    static int played();

    static void ResetToDefaults();
};

}  // namespace engine
