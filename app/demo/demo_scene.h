#pragma once

namespace engine {
class Engine;
}

namespace app {

// "Demo": a board seen from above with lit rounded bodies lying across each other, a guide line,
// a confetti burst every few seconds, a title and a button (`PlaySound`) that plays the coin
// sound, throws coins and counts its presses in `soundCount`. It shows the window backend end to
// end before the game's own scenes exist, and runs headless like any scene.
void RegisterDemoScene(engine::Engine& engine);

}  // namespace app
