#pragma once

namespace engine {
class ScenarioRunner;
}

namespace game {

// The scenario commands that tap by the puzzle's own rules: `tap free` (the first snake, in build
// order, that may leave now), `tap under` (the first that lies under another) and `tap blocked`
// (the first on top whose way out is not clear). Each taps through the real input path. And the
// probe `sound:CLIP`, how often that clip has started ("slither", "coin", "trap_snap"...), and
// the state dump's `traps` (route index, whether it has stepped or caught, board position).
void RegisterPuzzleAutomation(engine::ScenarioRunner& runner);

}  // namespace game
