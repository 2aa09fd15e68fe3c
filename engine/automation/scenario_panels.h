#pragma once

namespace engine {

class ScenarioRunner;

// Scenario control of tool panels: `panel click LABEL` presses a button or picks a list entry,
// `panel set LABEL VALUE` sets a field (the label may have spaces; the value is the last word),
// each over the frame that takes it and one that shows what it did; `expect panel:TEXT` counts the
// widgets and texts shown in the last frame that contain TEXT.
void RegisterPanelCommands(ScenarioRunner& runner);

}  // namespace engine
