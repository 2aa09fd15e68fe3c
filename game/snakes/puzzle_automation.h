#pragma once

namespace engine {
class ScenarioRunner;
}

namespace game {

// The scenario commands that tap by the puzzle's own rules: `tap free` (the first snake, in build
// order, that may leave now), `tap under` (the first that lies under another) and `tap blocked`
// (the first on top whose way out is not clear). Each taps through the real input path.
void RegisterPuzzleAutomation(engine::ScenarioRunner& runner);

}  // namespace game
