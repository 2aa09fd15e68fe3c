/*
 * Steps the engine by a fixed time, then runs any tool panels against a scripted surface, and
 * reports whether to go on.
 */
#include "engine/backend/headless/headless_driver.h"

#include "engine/core/engine.h"
#include "engine/core/scripted_tool_panel.h"

namespace engine {

bool HeadlessDriver::RunFrame() {
    engine().Step(frame_);
    if (ToolPanels* panels = engine().FindSystem<ToolPanels>()) {
        panels->script().NewFrame();
        ScriptedToolPanel surface(panels->script());
        panels->Run(surface);
    }
    return !engine().quitRequested();
}

}  // namespace engine
