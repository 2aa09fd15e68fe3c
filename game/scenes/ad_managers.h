#pragma once

namespace engine {
class Engine;
}

namespace game {

namespace content {
struct GameSettings;
}

// The one object that carries MaxManager and AdmobManager for the whole run, with the ad
// interface drawn above every scene: the no-internet panel, the countdown panel, the banner
// strips and the simulated full-screen ad. Made once, the first time a scene asks.
void AddAdManagers(engine::Engine& e, const content::GameSettings& settings);

}  // namespace game
