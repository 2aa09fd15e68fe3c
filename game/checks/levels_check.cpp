#include "game/checks/levels_check.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/random.h"
#include "engine/platform/preferences.h"
#include "game/bootstrap/game_context_system.h"

namespace game {
namespace {

std::string Describe(const LevelOutcome& o) {
    std::string line = o.title + ": ";
    line += o.cleared ? "cleared" : "NOT cleared";
    line += " with " + std::to_string(o.taps) + (o.taps == 1 ? " tap" : " taps");
    if (o.boss) {
        line += ", " + std::to_string(o.movesLeft) + " of " + std::to_string(o.totalMoves) +
                " moves left";
    }
    if (!o.cleared) {
        line += " (" + o.reason + ")";
    }
    return line;
}

void PlayEveryLevel(engine::Engine& engine, const content::Catalogue& catalogue,
                    const std::function<void(const LevelOutcome&)>& onLevel, CatalogueRun& run) {
    LevelPlayer player(engine);
    const int counts[] = {static_cast<int>(catalogue.levels.size()),
                          static_cast<int>(catalogue.bossLevels.size())};
    for (int boss = 0; boss <= 1; ++boss) {
        for (int number = 1; number <= counts[boss]; ++number) {
            run.outcomes.push_back(player.Play(boss == 1, number));
            if (onLevel) {
                onLevel(run.outcomes.back());
            }
        }
    }
    run.frames = player.framesRun();
}

}  // namespace

bool CatalogueRun::allCleared() const {
    return loaded && std::all_of(outcomes.begin(), outcomes.end(),
                                 [](const LevelOutcome& o) { return o.cleared; });
}

CatalogueRun PlayCatalogue(const GameOptions& options,
                           const std::function<void(const LevelOutcome&)>& onLevel) {
    CatalogueRun run;
    // The play-out's progress lives in memory only: no scratch folder to clean up, or to leave
    // behind when the check is killed.
    engine::Preferences::OpenInMemory();
    {
        engine::Engine engine;
        engine::Random::Seed(1);
        engine.screen().width = 540;
        engine.screen().height = 960;
        engine.System<engine::Input>();
        GameOptions own = options;
        own.writeFiles = false;
        RegisterGame(engine, own);
        const GameContext& context = *engine.System<GameContextSystem>().context;
        run.errors = context.catalogueErrors;
        if (run.errors.empty() && !context.catalogue.playable()) {
            run.errors.push_back("the catalogue needs a level and a boss level");
        }
        run.loaded = run.errors.empty();
        if (run.loaded) {
            PlayEveryLevel(engine, context.catalogue, onLevel, run);
        }
        engine.Shutdown();
    }
    engine::Preferences::Close();
    return run;
}

int RunLevelsCheck(const GameOptions& options, std::ostream& out, std::ostream& err) {
    const CatalogueRun run = PlayCatalogue(options, [&out](const LevelOutcome& o) {
        out << Describe(o) << '\n' << std::flush;
    });
    if (!run.loaded) {
        for (const std::string& error : run.errors) {
            err << "knotted levels check: " << error << '\n';
        }
        return 2;
    }
    const auto cleared = std::count_if(run.outcomes.begin(), run.outcomes.end(),
                                       [](const LevelOutcome& o) { return o.cleared; });
    out << cleared << " of " << run.outcomes.size() << " levels cleared\n";
    return run.allCleared() ? 0 : 1;
}

}  // namespace game
