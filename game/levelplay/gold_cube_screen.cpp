/*
 * Stores the given multiplier, unchanged, in SaveData's shared static field.
 */
#include "game/levelplay/gold_cube_screen.h"

#include "game/records/save_data.h"

namespace game {

void GoldCubeScreen::RewardMultiplayer(int no) {
    SaveData::rewardMultiplier = no;
}

}  // namespace game
