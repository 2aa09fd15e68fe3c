/*
 * Proves and plays out the levels of a catalogue and reports how many passed. For each level of
 * its share, CheckEveryLevel builds the model, solves it, lets a LevelPlayer play it carefully and
 * carelessly where asked, and fires an event before and after. ReportShare turns these events into
 * text lines, and a SharedReport collects them, whether they come from worker processes or from
 * this one, so both ways are judged alike. RunLevelsCheck adds the totals and returns 0 when all
 * levels passed, 1 when not and 2 when the content was refused.
 */
#include "game/checks/levels_check.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/random.h"
#include "engine/core/utf8.h"
#include "engine/platform/preferences.h"
#include "engine/platform/worker_processes.h"
#include "game/bootstrap/game_context_system.h"
#include "game/checks/check_report.h"
#include "game/checks/tool_engine.h"

namespace game {

using Json = nlohmann::json;

namespace {

// A level that was not played passes here, so its proof alone decides. Disagreements fail a
// play-out even if it cleared the level; ties do not.
bool Passed(const std::optional<PlayOut>& play) {
    return !play || (play->cleared && play->disagreements.empty());
}

}  // namespace

bool LevelCheck::passed() const {
    return modelError.empty() && proof.cleared() && Passed(played) && Passed(playedCarelessly);
}

// all_of is true for an empty list, so `loaded` is what keeps a refused catalogue from counting as
// cleared.
bool CatalogueRun::allCleared() const {
    return loaded && std::all_of(levels.begin(), levels.end(),
                                 [](const LevelCheck& level) { return level.passed(); });
}

namespace {

// "1 tap", "3 taps".
std::string Counted(long n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

std::string DescribePlay(const PlayOut& o) {
    std::string line = o.cleared ? "cleared" : "NOT cleared";
    line += " with " + Counted(o.taps, "tap", "taps");
    if (o.boss) {
        line += ", " + std::to_string(o.movesLeft) + " of " + std::to_string(o.totalMoves) +
                " moves left";
    }
    if (o.carelessTaps > 0 || o.backOffs > 0) {
        line += " (" + std::to_string(o.carelessTaps) + " careless, " +
                Counted(o.backOffs, "back-off", "back-offs") + ")";
    }
    if (!o.cleared) {
        line += " (" + o.reason + ")";
    }
    return line;
}

// What the play-outs of a whole run came to.
struct PlayTally {
    long levels = 0;
    long carefulTaps = 0;
    long carelessRunTaps = 0;  // every tap of the careless play-outs
    long carelessTaps = 0;     // of them, on blocked and lying-under snakes
    long backOffs = 0;
    long comparisons = 0;
    long disagreements = 0;
    long ties = 0;

    // Counts a level once though it may have two play-outs; without a careful one it adds nothing.
    void Add(const LevelCheck& level) {
        if (!level.played) {
            return;
        }
        ++levels;
        for (const std::optional<PlayOut>* play : {&level.played, &level.playedCarelessly}) {
            if (!*play) {
                continue;
            }
            ((*play)->player == Player::Careful ? carefulTaps : carelessRunTaps) += (*play)->taps;
            carelessTaps += (*play)->carelessTaps;
            backOffs += (*play)->backOffs;
            comparisons += (*play)->comparisons;
            disagreements += static_cast<long>((*play)->disagreements.size());
            ties += static_cast<long>((*play)->ties.size());
        }
    }
    // A bare array in a fixed order. Add(const Json&) reads it by position, so a new count has to
    // go into both at the same place.
    Json ToJson() const {
        return Json::array({levels, carefulTaps, carelessRunTaps, carelessTaps, backOffs,
                            comparisons, disagreements, ties});
    }
    // Adds the counts another tally sent. Anything but an array of the right length is dropped
    // whole, and an entry that is no integer counts as 0.
    void Add(const Json& j) {
        long* fields[] = {&levels,   &carefulTaps, &carelessRunTaps, &carelessTaps,
                          &backOffs, &comparisons, &disagreements,   &ties};
        if (!j.is_array() || j.size() != std::size(fields)) {
            return;
        }
        for (std::size_t i = 0; i < std::size(fields); ++i) {
            *fields[i] += j[i].is_number_integer() ? j[i].get<long>() : 0;
        }
    }
    std::string Line() const {
        return "played out " + Counted(levels, "level", "levels") + " twice: careful " +
               Counted(carefulTaps, "tap", "taps") + "; careless " +
               Counted(carelessRunTaps, "tap", "taps") + " (" + std::to_string(carelessTaps) +
               " careless, " + Counted(backOffs, "back-off", "back-offs") +
               "); model held against the game " + Counted(comparisons, "time", "times") + ", " +
               Counted(disagreements, "disagreement", "disagreements") +
               (ties > 0 ? " (and " + Counted(ties, "tie", "ties") + " where a body grazes a way)"
                         : "");
    }
};

// How much faster than real time the play-out ran, so a slowdown shows in every check.
std::string SpeedLine(double simulated, double wall, int processes) {
    const std::string shared =
        processes > 1 ? " shared by " + std::to_string(processes) + " processes" : "";
    // 600 simulated seconds in 2.5 s print as 240x; a wall time of 0 prints 0x instead of dividing
    // by it. snprintf cuts an overlong line at the end of the buffer.
    char line[160];
    std::snprintf(line, sizeof line, "simulated %.1f s in %.3f s of wall time%s: %.0fx real time",
                  simulated, wall, shared.c_str(), wall > 0.0 ? simulated / wall : 0.0);
    return line;
}

// The model error has to be asked for first: without a model nothing was solved, and the proof has
// no reason to give.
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
    return "clears in " + Counted(static_cast<long>(proof.order.size()), "tap", "taps") + ":" +
           order;
}

// The first line sums the level up. Each disagreement and tie follows on a line of its own that
// repeats the title, so it can be understood when picked out of the output.
std::string Describe(const LevelCheck& level) {
    std::string line = level.title + ": ";
    line += level.played ? DescribePlay(*level.played) : "not played";
    if (level.playedCarelessly) {
        line += "; careless " + DescribePlay(*level.playedCarelessly);
    }
    line += "; solver " + DescribeProof(level);
    for (const std::optional<PlayOut>* play : {&level.played, &level.playedCarelessly}) {
        if (!*play) {
            continue;
        }
        for (const std::string& d : (*play)->disagreements) {
            line += "\n" + level.title + ": game and model disagree (" +
                    PlayerName((*play)->player) + ") " + d;
        }
        for (const std::string& t : (*play)->ties) {
            line += "\n" + level.title + ": game and model tie on a grazing edge (" +
                    PlayerName((*play)->player) + ") " + t;
        }
    }
    return line;
}

// The levels one process checks: those at positions share.index, share.index + share.count ...
// counting the normal levels first, then the boss levels.
struct Share {
    int index = 0;
    int count = 1;
};

// Hears of each level as its check starts and once it is checked, with its position in the
// catalogue.
using OnLevel = std::function<void(int, const LevelCheck&)>;
struct LevelEvents {
    OnLevel starting;
    OnLevel checked;
};

void CheckEveryLevel(engine::Engine& engine, const content::Catalogue& catalogue,
                     const LevelsCheckOptions& check, Share share, const LevelEvents& events,
                     CatalogueRun& run) {
    LevelPlayer player(engine);
    const content::LevelList* lists[] = {&catalogue.levels, &catalogue.bossLevels};
    int position = -1;
    for (int boss = 0; boss <= 1; ++boss) {
        const content::LevelList& list = *lists[boss];
        for (int number = 1; number <= static_cast<int>(list.size()); ++number) {
            // The position counts up before the test, also for skipped levels, so all processes
            // number the catalogue alike. With 3 shares, share 1 takes positions 1, 4, 7 and so
            // on.
            if (++position % share.count != share.index) {
                continue;
            }
            const content::LevelRecord& record = list[static_cast<std::size_t>(number - 1)];
            LevelCheck level;
            level.title = (boss ? "Boss Level " : "Level ") + std::to_string(number);
            level.boss = boss == 1;
            level.file = record.file.lexically_relative(catalogue.folder).generic_string();
            // Only title, boss and file are filled in by now, enough to name the level if its
            // check never ends.
            if (events.starting) {
                events.starting(position, level);
            }
            const std::optional<puzzle::Board> board =
                puzzle::Board::Build(record, &level.modelError);
            // Without a board the proof keeps its default and modelError fails the level; it is
            // still played below when its turn comes.
            if (board) {
                level.proof = puzzle::Solve(
                    *board, level.boss ? std::optional<int>(record.totalMoves) : std::nullopt);
            }
            // Goes by the level number, not the position, so the choice does not depend on the
            // share: playEvery 5 plays levels 1, 6, 11 and so on of both lists, and 0 or less
            // plays none.
            if (check.playEvery > 0 && (number - 1) % check.playEvery == 0) {
                level.played = player.Play(level.boss, number, Player::Careful);
                level.playedCarelessly = player.Play(level.boss, number, Player::Careless);
            }
            run.levels.push_back(std::move(level));
            // `level` has been moved from, so the stored one is passed on. The reference holds
            // only during the call, as a later push_back may move the elements.
            if (events.checked) {
                events.checked(position, run.levels.back());
            }
        }
    }
    run.frames = player.framesRun();
}

CatalogueRun PlayShare(const GameOptions& options, const LevelsCheckOptions& check, Share share,
                       const LevelEvents& events) {
    CatalogueRun run;
    // The play-out's progress lives in memory only: no scratch folder to clean up, or to leave
    // behind when the check is killed.
    engine::Preferences::OpenInMemory();
    {
        // The inner block ends the engine's life before the preferences are closed below.
        engine::Engine engine;
        const GameContext& context = StartToolEngine(engine, options);
        run.errors = context.catalogueErrors;
        if (run.errors.empty() && !context.catalogue->playable()) {
            run.errors.push_back("the catalogue needs a level and a boss level");
        }
        run.loaded = run.errors.empty();
        if (run.loaded) {
            CheckEveryLevel(engine, *context.catalogue, check, share, events, run);
        }
        engine.Shutdown();
    }
    engine::Preferences::Close();
    return run;
}

// What a worker process reports of its share, one JSON object a line: each level as its check
// starts and once it is checked, the reasons when the content could not be loaded, last its
// simulated frames. A check that throws ends the share with the reason, so the report names the
// level it stopped at. Every line is valid UTF-8, whatever bytes the content quotes.
void ReportShare(const GameOptions& options, const LevelsCheckOptions& check, Share share,
                 const engine::SendLine& send) {
    // Both lambdas hold `send` by reference; they are used only while PlayShare runs below.
    const LevelEvents events{
        [&send](int position, const LevelCheck& level) {
            send(StartingLine(position, level.title, level.file));
        },
        [&send](int position, const LevelCheck& level) {
            // A fresh tally holds this level alone; the receiver does the adding up, so no level
            // is counted twice.
            PlayTally tally;
            tally.Add(level);
            send(LevelLine(position, Describe(level), level.passed(), tally.ToJson()));
        }};
    try {
        const CatalogueRun run = PlayShare(options, check, share, events);
        if (!run.loaded) {
            send(ErrorsLine(run.errors));
        }
        // Sent after refused content too; a check that threw leaves it out and sends its reason
        // instead.
        send(FramesLine(run.frames));
    } catch (const std::exception& e) {
        send(StoppedLine(std::string("it threw: ") + e.what()));
    }
}

}  // namespace

// Runs in the calling process with the default share, index 0 of 1, which is the whole catalogue.
// An empty `onLevel` is allowed, and no start event is set.
CatalogueRun PlayCatalogue(const GameOptions& options,
                           const std::function<void(const LevelCheck&)>& onLevel,
                           LevelsCheckOptions check) {
    return PlayShare(options, check, {}, {{}, [&onLevel](int, const LevelCheck& level) {
                                              if (onLevel) {
                                                  onLevel(level);
                                              }
                                          }});
}

int RunLevelsCheck(const GameOptions& options, const LevelsCheckOptions& check, std::ostream& out,
                   std::ostream& err) {
    const auto started = std::chrono::steady_clock::now();
    // A refused catalogue is reported below, once, even under --quiet.
    GameOptions game = options;
    game.logCatalogueErrors = false;
    // Zero or fewer jobs mean one, which runs in this process without any worker.
    const int workers = std::max(1, check.jobs);
    PlayTally tally;
    // The report adds into `tally` through a reference, so the tally is declared first and
    // outlives it.
    SharedReport report(workers, out, [&tally](const Json& counts) { tally.Add(counts); });
    // With a single job no worker process ends, so one finished entry fills the list and the loop
    // below needs no special case. Otherwise RunWorkerProcesses supplies the real ends.
    std::vector<engine::WorkerEnd> ends(1, {true, "finished"});
    if (workers == 1) {
        ReportShare(game, check, {}, [&report](std::string_view line) { report.Take(0, line); });
    } else {
        ends = engine::RunWorkerProcesses(
            workers,
            [&game, &check, workers](int k, const engine::SendLine& send) {
                ReportShare(game, check, {k, workers}, send);
            },
            [&report](int k, std::string_view line) { report.Take(k, line); });
    }
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // Refused content is no verdict on the levels: it gives 2 and prints no totals.
    if (report.refused()) {
        for (const std::string& error : report.errors()) {
            err << "knotted levels check: " << engine::ToValidUtf8(error) << '\n';
        }
        return 2;
    }
    bool allRan = true;
    for (int k = 0; k < static_cast<int>(ends.size()); ++k) {
        const engine::WorkerEnd& end = ends[static_cast<std::size_t>(k)];
        // A worker can fail in two ways: its process did not finish, or its share ended early with
        // a stopped line after an exception.
        if (!end.finished || report.stopped(k)) {
            err << "knotted levels check: " << report.Stopped(k, end) << '\n';
            allRan = false;
        }
    }
    const bool complete = allRan && report.complete();
    // Said only when no worker was named above: all of them ended well and the report still lacks
    // levels.
    if (!complete && allRan) {
        err << "knotted levels check: a worker process stopped before it had checked all its "
               "levels\n";
    }
    out << report.passed() << " of " << report.levels() << " levels cleared\n";
    if (tally.levels > 0) {
        out << tally.Line() << '\n';
    }
    out << SpeedLine(static_cast<double>(report.frames()) * LevelPlayer::kFrame, wall, workers)
        << '\n';
    // Passing all the levels that were heard of is not enough; an incomplete run gives 1 as well.
    return complete && report.passed() == static_cast<long>(report.levels()) ? 0 : 1;
}

}  // namespace game
