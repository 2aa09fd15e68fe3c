#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "game/bootstrap/app_hooks.h"
#include "game/checks/level_player.h"

namespace game {

// Every level of a catalogue played out, normal levels first, then the boss levels.
struct CatalogueRun {
    bool loaded = false;
    std::vector<std::string> errors;  // why the content could not be loaded
    std::vector<LevelOutcome> outcomes;
    long frames = 0;  // simulated frames, every level together

    bool allCleared() const;
};

// Plays every level of the catalogue (options.levelsDir, or the game's own) headless in one
// engine, tapping only snakes that may leave now. Progress lives in a throw-away data folder,
// never the player's. `onLevel` hears of each level as soon as it is played.
CatalogueRun PlayCatalogue(const GameOptions& options,
                           const std::function<void(const LevelOutcome&)>& onLevel = {});

// `knotted levels check`: plays the catalogue and prints for each level whether it was cleared,
// the taps used and, for boss levels, the moves left. Returns 0 when every level was cleared,
// 1 when one was not, 2 when the content could not be loaded.
int RunLevelsCheck(const GameOptions& options, std::ostream& out, std::ostream& err);

}  // namespace game
