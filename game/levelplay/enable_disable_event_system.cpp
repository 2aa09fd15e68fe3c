/*
 * Opens or closes play by setting stopInput on the level manager. The manager is looked up at
 * every call, and without one the call does nothing.
 */
#include "game/levelplay/enable_disable_event_system.h"

#include "engine/core/engine.h"
#include "game/levelplay/snake_tangle_manager.h"

namespace game {

void EnableDisableEventSystem::EnableEventSystem() {
    SetStopInput(false);
}

void EnableDisableEventSystem::DisableEventSystem() {
    SetStopInput(true);
}

void EnableDisableEventSystem::SetStopInput(bool stop) {
    SnakeTangleManager* manager = engine().FindComponent<SnakeTangleManager>();
    if (!manager) {
        return;
    }
    snakeManager = manager->refAs<SnakeTangleManager>();
    manager->stopInput = stop;
}

}  // namespace game
