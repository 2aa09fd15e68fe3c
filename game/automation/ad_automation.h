#pragma once

#include <nlohmann/json.hpp>

namespace engine {
class ScenarioRunner;
}

namespace game {

// The ad and consent stand-ins' scenario controls: `ad KIND OUTCOME`, `ad fill KIND on|off`,
// `ad revenue KIND DOLLARS`, `ad player watch|manual`, `app background|foreground`, `consent status
// S`, `consent form accept|dismiss|loadError|showError` and `consent update error`.
void RegisterAdAutomation(engine::ScenarioRunner& runner);

// The ad managers' fields, what the stand-ins showed and the revenue records, added to the
// `ads` dump section.
void AddAdManagerState(nlohmann::json& ads);

}  // namespace game
