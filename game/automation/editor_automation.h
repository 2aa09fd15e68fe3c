#pragma once

namespace engine {
class ScenarioRunner;
}

namespace game {

// The level editor in scenarios: `editor open FILE` (a copy of FILE, relative to the repository
// root, in the data folder's editor/), `editor new NAME` (a new level there), `editor click X Y`
// and `editor drag X1 Y1 X2 Y2` (the pointer on the board, in board coordinates), and the dump
// section `editor` (the file, the selection, the level as its file holds it and the verdict).
void RegisterEditorAutomation(engine::ScenarioRunner& runner);

}  // namespace game
