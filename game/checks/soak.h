#pragma once

#include <ostream>

#include "game/bootstrap/app_hooks.h"

namespace game {

// `knotted soak --levels N`: N levels back to back in one process, the way a long session goes:
// each level cleared and left through Next, with a restart, a failure and a trip to the main menu
// mixed in at fixed intervals. Reports the resident memory every 100 levels, after one pass
// through the catalogue and after the last level.
// Exit 0 when every level came up and, for runs longer than one pass through the catalogue,
// resident memory held within 1 % from the end of that pass to the last level.
int RunSoak(const GameOptions& options, int levels, std::ostream& out, std::ostream& err);

}  // namespace game
