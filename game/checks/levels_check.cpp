#include "game/checks/levels_check.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/random.h"
#include "engine/platform/preferences.h"
#include "game/bootstrap/game_context_system.h"
#include "game/checks/tool_engine.h"

namespace game {
namespace {

std::string DescribePlay(const LevelOutcome& o) {
    std::string line = o.cleared ? "cleared" : "NOT cleared";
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

// How much faster than real time the play-out ran, so a slowdown shows in every check.
std::string SpeedLine(double simulated, double wall) {
    char line[128];
    std::snprintf(line, sizeof line, "simulated %.1f s in %.3f s of wall time: %.0fx real time",
                  simulated, wall, wall > 0.0 ? simulated / wall : 0.0);
    return line;
}

std::string DescribeProof(const LevelCheck& level) {
    if (!level.modelError.empty()) {
        return "no model: " + level.modelError;
    }
    const puzzle::Solution& proof = level.proof;
    if (!proof.cleared()) {
        return "cannot clear: " + proof.reason;
    }
    std::string order;
    for (int snake : proof.order) {
        order += " " + std::to_string(snake);
    }
    const std::size_t taps = proof.order.size();
    return "clears in " + std::to_string(taps) + (taps == 1 ? " tap:" : " taps:") + order;
}

std::string Describe(const LevelCheck& level) {
    std::string line = level.title + ": ";
    line += level.played ? DescribePlay(*level.played) : "not played";
    line += "; solver " + DescribeProof(level);
    if (level.played) {
        for (const std::string& d : level.played->disagreements) {
            line += "\n" + level.title + ": game and model disagree " + d;
        }
    }
    return line;
}

void CheckEveryLevel(engine::Engine& engine, const content::Catalogue& catalogue,
                     const LevelsCheckOptions& check,
                     const std::function<void(const LevelCheck&)>& onLevel, CatalogueRun& run) {
    LevelPlayer player(engine);
    const std::vector<content::LevelRecord>* lists[] = {&catalogue.levels, &catalogue.bossLevels};
    for (int boss = 0; boss <= 1; ++boss) {
        const std::vector<content::LevelRecord>& list = *lists[boss];
        for (int number = 1; number <= static_cast<int>(list.size()); ++number) {
            const content::LevelRecord& record = list[static_cast<std::size_t>(number - 1)];
            LevelCheck level;
            level.title = (boss ? "Boss Level " : "Level ") + std::to_string(number);
            level.boss = boss == 1;
            level.file = record.file.lexically_relative(catalogue.folder).generic_string();
            const std::optional<puzzle::Board> board =
                puzzle::Board::Build(record, &level.modelError);
            if (board) {
                level.proof = puzzle::Solve(
                    *board, level.boss ? std::optional<int>(record.totalMoves) : std::nullopt);
            }
            if (check.playEvery > 0 && (number - 1) % check.playEvery == 0) {
                level.played = player.Play(level.boss, number, board ? &*board : nullptr);
            }
            run.levels.push_back(std::move(level));
            if (onLevel) {
                onLevel(run.levels.back());
            }
        }
    }
    run.frames = player.framesRun();
}

}  // namespace

bool LevelCheck::passed() const {
    return modelError.empty() && proof.cleared() &&
           (!played || (played->cleared && played->disagreements.empty()));
}

bool CatalogueRun::allCleared() const {
    return loaded && std::all_of(levels.begin(), levels.end(),
                                 [](const LevelCheck& level) { return level.passed(); });
}

CatalogueRun PlayCatalogue(const GameOptions& options,
                           const std::function<void(const LevelCheck&)>& onLevel,
                           LevelsCheckOptions check) {
    CatalogueRun run;
    // The play-out's progress lives in memory only: no scratch folder to clean up, or to leave
    // behind when the check is killed.
    engine::Preferences::OpenInMemory();
    {
        engine::Engine engine;
        const GameContext& context = StartToolEngine(engine, options);
        run.errors = context.catalogueErrors;
        if (run.errors.empty() && !context.catalogue.playable()) {
            run.errors.push_back("the catalogue needs a level and a boss level");
        }
        run.loaded = run.errors.empty();
        if (run.loaded) {
            CheckEveryLevel(engine, context.catalogue, check, onLevel, run);
        }
        engine.Shutdown();
    }
    engine::Preferences::Close();
    return run;
}

int RunLevelsCheck(const GameOptions& options, const LevelsCheckOptions& check, std::ostream& out,
                   std::ostream& err) {
    const auto started = std::chrono::steady_clock::now();
    // A refused catalogue is reported below, once, even under --quiet.
    GameOptions game = options;
    game.logCatalogueErrors = false;
    const CatalogueRun run = PlayCatalogue(
        game, [&out](const LevelCheck& level) { out << Describe(level) << '\n'
                                                    << std::flush; },
        check);
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (!run.loaded) {
        for (const std::string& error : run.errors) {
            err << "knotted levels check: " << error << '\n';
        }
        return 2;
    }
    const auto passed = std::count_if(run.levels.begin(), run.levels.end(),
                                      [](const LevelCheck& level) { return level.passed(); });
    out << passed << " of " << run.levels.size() << " levels cleared\n";
    out << SpeedLine(static_cast<double>(run.frames) * LevelPlayer::kFrame, wall) << '\n';
    return run.allCleared() ? 0 : 1;
}

}  // namespace game
