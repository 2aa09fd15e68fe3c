#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "game/bootstrap/app_hooks.h"
#include "game/checks/level_player.h"
#include "game/puzzle/solver.h"

namespace game {

// How much of a catalogue the check plays out through the real loop. The solver proves every
// level whatever is played; the play-out is the slow part, so a sanitizer build may play a
// sample and a release build everything.
struct LevelsCheckOptions {
    // Play levels 1, 1 + n, 1 + 2n ... of each list; 1 plays all, 0 none.
    int playEvery = 1;
    // `knotted levels check` only: how many processes share the levels. Levels are independent
    // (each is played from a fresh scene), so the report is the same for any number.
    int jobs = 1;
};

// One level of the check: the solver's proof and, when played, how the play-out went.
struct LevelCheck {
    std::string title;  // "Level 3", "Boss Level 1"
    bool boss = false;
    std::string file;        // as the catalogue names it
    std::string modelError;  // the level could not be laid out as a model
    puzzle::Solution proof;
    // The two play-outs, when played: tapping only free snakes, and carelessly.
    std::optional<PlayOut> played;
    std::optional<PlayOut> playedCarelessly;

    bool passed() const;
};

// Every level of a catalogue checked, normal levels first, then the boss levels.
struct CatalogueRun {
    bool loaded = false;
    std::vector<std::string> errors;  // why the content could not be loaded
    std::vector<LevelCheck> levels;
    long frames = 0;  // simulated frames, every level together

    bool allCleared() const;
};

// Proves every level of the catalogue (options.levelsDir, or the game's own) with the solver and
// plays the chosen ones out twice headless in one engine, once tapping only snakes that may
// leave now and once as a careless player, holding the live board against the model after
// every tap. Progress lives in a throw-away data folder, never
// the player's. `onLevel` hears of each level as soon as it is checked.
CatalogueRun PlayCatalogue(const GameOptions& options,
                           const std::function<void(const LevelCheck&)>& onLevel = {},
                           LevelsCheckOptions check = {});

// `knotted levels check`: prints for each level the two play-outs (cleared, taps, moves left on
// boss levels), the solver's order or reason, and every disagreement between game and model,
// then what the play-outs came to over the catalogue. Returns
// 0 when every level passed, 1 when one did not, 2 when the content could not be loaded.
int RunLevelsCheck(const GameOptions& options, const LevelsCheckOptions& check, std::ostream& out,
                   std::ostream& err);

}  // namespace game
