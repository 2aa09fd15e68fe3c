#pragma once

namespace engine {
class Engine;
}

namespace game {

// The components that live for the whole run (analytics, remote ad configuration). Every scene
// calls this, so whichever scene a run opens first brings them, and later scenes find them
// already there and add nothing.
void AddPersistentServices(engine::Engine& engine);

}  // namespace game
