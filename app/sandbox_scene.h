#pragma once

namespace engine {
class Engine;
}

namespace app {

// "Sandbox": a tiny scene with a ticking label, for checking the runner and the loop on their
// own, without any game content.
void RegisterSandboxScene(engine::Engine& engine);

}  // namespace app
