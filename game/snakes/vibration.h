#pragma once

namespace game {

// The moments the device buzzes, when the player leaves vibration on.
enum class Buzz {
    RefusedTap,  // a tapped snake lies under another
    LevelEnd,    // completed or failed
};

void Vibrate(Buzz moment);

}  // namespace game
