#pragma once

#include <string>

namespace engine {
class Engine;
class ScenarioRunner;
}  // namespace engine

namespace game {

// Every scenario command, probe and state-dump section of the game: `click`, `tap ...`, the
// stand-ins' controls, `levels DIR`, and the dump sections named after the game's own fields.
// Call after RegisterGame.
void RegisterAutomation(engine::ScenarioRunner& runner);

// Presses the one active, interactable button named `name`, as `click NAME` does. Returns why
// it could not (none or several qualify), or an empty string.
std::string ClickButton(engine::Engine& engine, const std::string& name);

// Developer overlay sections for the level manager's state and the ad calls, read from the
// same values as the state dump.
void RegisterOverlaySections();

}  // namespace game
