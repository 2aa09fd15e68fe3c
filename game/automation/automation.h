#pragma once

namespace engine {
class ScenarioRunner;
}  // namespace engine

namespace game {

// Every scenario command, probe and state-dump section of the game: `click`, `tap ...`, the
// stand-ins' controls, `levels DIR`, and the dump sections named after the game's own fields.
// Call after RegisterGame.
void RegisterAutomation(engine::ScenarioRunner& runner);

// Developer overlay sections for the level manager's state and the ad calls, read from the
// same values as the state dump.
void RegisterOverlaySections();

}  // namespace game
