/*
 * Gives each game moment its own pair of haptic arguments, and does nothing while the saved
 * vibration setting, read at every call, is off.
 */
#include "game/snakes/vibration.h"

#include "engine/platform/haptics.h"
#include "game/records/save_data.h"

namespace game {

void Vibrate(Buzz moment) {
    if (!SaveData::Vibration()) {
        return;
    }
    switch (moment) {
        case Buzz::RefusedTap:
            engine::Haptics::Vibrate(0.45f, 0.08);
            break;
        case Buzz::LevelEnd:
            engine::Haptics::Vibrate(0.8f, 0.25);
            break;
    }
}

}  // namespace game
