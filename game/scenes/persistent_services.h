#pragma once

namespace engine {
class Engine;
}

namespace game {

namespace content {
struct GameSettings;
}

// The components that live for the whole run (analytics, remote ad configuration, the ad
// managers, button sounds, the notice that progress is not being saved). Every scene calls this, so
// whichever scene a run opens first brings them. The analytics wrapper and the button sounds are
// added only while none is live; a second remote configuration holder removes itself on creation.
void AddPersistentServices(engine::Engine& engine, const content::GameSettings& settings);

}  // namespace game
