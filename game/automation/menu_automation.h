#pragma once

namespace engine {
class ScenarioRunner;
}

namespace game {

// Dump sections of the menus and what the shop sells: `store` (each list's price, padlock and
// highlight), `cosmetics` (what the board and every snake wear, and whether a snake flashes),
// `picker` (the level picker's captions), `tutorial` (where the hand points) and `haptics`.
void RegisterMenuAutomation(engine::ScenarioRunner& runner);

}  // namespace game
