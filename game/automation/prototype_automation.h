#pragma once

namespace engine {
class ScenarioRunner;
}  // namespace engine

namespace game {

// The prototype scenes' side of the scenario language: the state-dump section `prototypes`
// (the steered snake, the staged activations, the example component), `classic touch N`, which
// lays tail part N on the steered snake's head so that the two touch through the real contact
// path, and `classic unlisten`, which unwires the demo's reaction to the snake's death.
void RegisterPrototypeAutomation(engine::ScenarioRunner& runner);

}  // namespace game
