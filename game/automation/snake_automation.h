#pragma once

#include <vector>

namespace engine {
class Engine;
class ScenarioRunner;
}  // namespace engine

namespace game {

class LevelOnBoard;
class Snake;

// The level the level manager has on the board, if any.
const LevelOnBoard* LevelInPlay();

// Every live snake of the level in build order, as scenarios and the state dump number them:
// the level on the board's, or on a bare board every snake there is.
std::vector<Snake*> LiveSnakes(engine::Engine& engine);
// The same into a caller's list, so one asked every frame reuses its storage.
void LiveSnakes(engine::Engine& engine, std::vector<Snake*>& out);

// The state dump's `snakes` section, the command `tap snake N`, which taps the middle of the
// N-th live snake's body through the real input path, and the rule-based taps of
// RegisterPuzzleAutomation.
void RegisterSnakeAutomation(engine::ScenarioRunner& runner);

}  // namespace game
