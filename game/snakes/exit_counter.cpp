/*
 * Turns the engine's went-out-of-view callback into a log line.
 */
#include "game/snakes/exit_counter.h"

#include "engine/core/log.h"

namespace game {

void ExitCounter::OnBecameInvisible() {
    engine::Log::Info("Called");
}

}  // namespace game
