#pragma once

#include <ostream>

#include "game/bootstrap/app_hooks.h"

namespace game {

// `knotted levels check`: plays every level of the catalogue (options.levelsDir, or the game's
// own) headless, tapping only snakes that may leave now, and prints for each level whether it
// was cleared, the taps used and, for boss levels, the moves left. Progress lives in a
// throw-away data folder, never the player's. Returns 0 when every level was cleared, 1 when
// one was not, 2 when the content could not be loaded.
int RunLevelsCheck(const GameOptions& options, std::ostream& out, std::ostream& err);

}  // namespace game
