#pragma once

#include <functional>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/automation/scenario_runner.h"

namespace engine {

class WebDriver;

// The page's test hook: scenario lines sent from the page's JavaScript (Module.knottedTest, in
// a page opened with ?test), each run at once between two of the browser's frames. A line that
// runs frames (a tap, a key) runs them on the spot, as a scenario does; the test waits for
// what takes time by asking again. The dump gains a `page` section: the first frame's time
// after the page started loading and the frames timed since `page frames clear`; the probe
// `onPage:NAME` gives where an active interface object is, in the canvas's CSS pixels.
class PageTestHook {
  public:
    PageTestHook(Engine& engine, WebDriver& driver,
                 const std::function<void(ScenarioRunner&)>& registerCommands);

    // {"status": 0|1|2, "out": [JSON lines the commands printed], "error": "what went wrong"}.
    std::string Run(std::string_view lines);

  private:
    std::ostringstream out_;
    std::ostringstream err_;
    ScenarioRunner runner_;
};

}  // namespace engine
