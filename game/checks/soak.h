#pragma once

#include <ostream>

#include "game/bootstrap/app_hooks.h"

namespace game {

// `knotted soak --levels N`: N levels back to back in one process, the way a long session goes:
// each level cleared and left through Next, with a restart, a failure and a trip to the main menu
// mixed in at fixed intervals. Reports the resident memory after level 100 and after the last.
// Exit 0 when every level came up and, for runs past level 100, memory held within 5 %.
int RunSoak(const GameOptions& options, int levels, std::ostream& out, std::ostream& err);

}  // namespace game
