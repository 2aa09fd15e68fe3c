#include "game/checks/levels_check.h"

#include <filesystem>
#include <random>
#include <string>
#include <system_error>

#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/platform/preferences.h"
#include "game/bootstrap/game_context_system.h"
#include "game/checks/level_player.h"

namespace game {
namespace {

// A fresh folder of our own under the system's temporary folder.
std::filesystem::path MakeScratchDir() {
    std::random_device entropy;
    const auto base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 16; ++attempt) {
        const auto dir = base / ("knotted-levels-check-" + std::to_string(entropy()));
        std::error_code ec;
        if (std::filesystem::create_directory(dir, ec)) {
            return dir;
        }
    }
    return {};
}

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

int PlayCatalogue(engine::Engine& engine, const content::Catalogue& catalogue, std::ostream& out) {
    LevelPlayer player(engine);
    int cleared = 0;
    const int levels = static_cast<int>(catalogue.levels.size());
    const int bosses = static_cast<int>(catalogue.bossLevels.size());
    for (int boss = 0; boss <= 1; ++boss) {
        for (int number = 1; number <= (boss ? bosses : levels); ++number) {
            const LevelOutcome outcome = player.Play(boss == 1, number);
            out << Describe(outcome) << '\n' << std::flush;
            cleared += outcome.cleared ? 1 : 0;
        }
    }
    out << cleared << " of " << levels + bosses << " levels cleared\n";
    return cleared == levels + bosses ? 0 : 1;
}

}  // namespace

int RunLevelsCheck(const GameOptions& options, std::ostream& out, std::ostream& err) {
    const std::filesystem::path scratch = MakeScratchDir();
    if (scratch.empty()) {
        err << "knotted levels check: no scratch folder could be made\n";
        return 2;
    }
    engine::Preferences::Open(scratch);
    int status = 2;
    {
        engine::Engine engine;
        engine::Random::Seed(1);
        engine.screen().width = 540;
        engine.screen().height = 960;
        engine.System<engine::Input>();
        GameOptions own = options;
        own.dataDir = scratch;
        RegisterGame(engine, own);
        const GameContext& context = *engine.System<GameContextSystem>().context;
        if (!context.catalogueErrors.empty() || !context.catalogue.playable()) {
            for (const std::string& error : context.catalogueErrors) {
                err << "knotted levels check: " << error << '\n';
            }
            if (context.catalogueErrors.empty()) {
                err << "knotted levels check: the catalogue needs a level and a boss level\n";
            }
        } else {
            status = PlayCatalogue(engine, context.catalogue, out);
        }
        engine.Shutdown();
    }
    engine::Preferences::Close();
    std::error_code ec;
    std::filesystem::remove_all(scratch, ec);
    return status;
}

}  // namespace game
