/*
 * Grades levels without playing them: one entry point solves a single level file, the other prints
 * a line of measures for each level of a catalogue. Both turn a level record into a puzzle::Board
 * and hand it to puzzle::Solve, with a move budget only where one applies. Results go to `out` and
 * refusals to `err`, so the stats can be read line by line by another program. Exit code 2 means
 * that the content was refused; 1 is used by the solver alone, for a level that is not cleared.
 */
#include "game/checks/level_tools.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "game/checks/report_text.h"
#include "game/content/level_loader.h"
#include "game/puzzle/choice_grade.h"
#include "game/puzzle/layout_rules.h"
#include "game/puzzle/solver.h"

namespace game {
namespace {

std::string Order(const std::vector<int>& order) {
    std::string text;
    for (int snake : order) {
        text += (text.empty() ? "" : " ") + std::to_string(snake);
    }
    return text;
}

// Four decimals say all the grading can tell and keep the lines the same on every machine.
double Rounded(double value) {
    // 0.123456 becomes 1234.56, then 1235, then 0.1235.
    return std::round(value * 10000.0) / 10000.0;
}

// A level without a board still gets its line: the reason goes to `err` and the solver's measures
// keep their default values, while layout, traps and walls come straight from the record.
void PrintStats(const content::LevelRecord& level, const content::Catalogue& catalogue, bool boss,
                int number, bool json, std::ostream& out, std::ostream& err) {
    // Relative to the catalogue and with forward slashes, so the line does not depend on where the
    // folder lies or on the platform.
    const std::string file = level.file.lexically_relative(catalogue.folder).generic_string();
    std::string error;
    const std::optional<puzzle::Board> board = puzzle::Board::Build(level, &error);
    if (!board) {
        err << error << '\n';
    }
    // Only boss levels are solved against their budget here; a totalMoves on a normal level is
    // ignored.
    const std::optional<int> budget = boss ? std::optional<int>(level.totalMoves) : std::nullopt;
    const puzzle::Solution solution = board ? puzzle::Solve(*board, budget) : puzzle::Solution{};
    const puzzle::Grade grade = board ? puzzle::GradeBoard(*board, solution) : puzzle::Grade{};
    const puzzle::ChoiceGrade choices =
        board ? puzzle::GradeChoices(*board, {level.board.center, level.board.size})
              : puzzle::ChoiceGrade{};
    const puzzle::LayoutReport layout = puzzle::CheckLayout(level);
    const int traps = static_cast<int>(level.traps.size());
    const int walls = static_cast<int>(level.walls.size());
    const int shownBudget = boss ? level.totalMoves : 0;
    if (json) {
        // ordered_json keeps the keys in the order written here; the plain json type would sort
        // them by name.
        const nlohmann::ordered_json line = {
            {"number", number},
            {"boss", boss},
            {"file", file},
            {"snakes", static_cast<int>(level.snakes.size())},
            {"minTaps", grade.minTaps},
            {"freeAtStart", grade.freeAtStart},
            {"longestChain", grade.longestChain},
            {"decoys", grade.decoys},
            {"meanFree", grade.meanFree},
            {"straightShare", Rounded(choices.straightShare)},
            {"coverage", Rounded(choices.coverage)},
            {"farBlockers", choices.farBlockers},
            {"naiveWaste", Rounded(choices.naiveWaste)},
            {"traps", traps},
            {"walls", walls},
            {"budget", shownBudget},
            {"layoutFaults", static_cast<int>(layout.faults.size())},
            {"solvable", solution.cleared()}};
        // A folder named on the command line may hold any bytes; the line stays valid UTF-8.
        out << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
        return;
    }
    out << (boss ? "Boss Level " : "Level ") << number << " (" << file
        << "): " << level.snakes.size() << " snakes, " << grade.minTaps << " taps, "
        << grade.freeAtStart << " free at start, chain " << grade.longestChain << ", "
        << grade.decoys << " decoys, " << Fixed(grade.meanFree, 2) << " free per step, "
        << Fixed(choices.straightShare, 2) << " straight, " << Fixed(choices.coverage, 2)
        << " covered, " << choices.farBlockers << " far blockers, " << Fixed(choices.naiveWaste, 2)
        << " naive waste, " << traps << " traps, " << walls << " walls";
    if (boss) {
        out << ", budget " << level.totalMoves;
    }
    if (!layout.ok()) {
        out << ", " << layout.faults.size() << " layout faults:";
        for (std::size_t f = 0; f < layout.faults.size(); ++f) {
            out << (f ? "; " : " ") << layout.faults[f];
        }
    }
    // A level that is not cleared is told apart by this ending; the exit code of the stats run
    // stays the same.
    out << (solution.cleared() ? "" : ", NOT solvable: " + solution.reason) << '\n';
}

}  // namespace

int RunLevelsSolve(const std::filesystem::path& file, std::ostream& out, std::ostream& err) {
    const content::LevelLoad load = content::LoadLevelFile(file);
    if (!load.level) {
        err << "knotted levels solve: " << load.error << '\n';
        return 2;
    }
    std::string error;
    const std::optional<puzzle::Board> board = puzzle::Board::Build(*load.level, &error);
    if (!board) {
        err << "knotted levels solve: " << error << '\n';
        return 2;
    }
    // A level file alone does not say whether it plays as a boss level; a budget says it would.
    const int moves = load.level->totalMoves;
    // Without a budget the solver gets nullopt rather than 0, since 0 would read as a budget of no
    // moves.
    const puzzle::Solution solution =
        puzzle::Solve(*board, moves > 0 ? std::optional<int>(moves) : std::nullopt);
    // Solvable and within budget are two verdicts: an order may exist and still need more moves
    // than the file allows. The order is then printed all the same, followed by the reason the
    // budget is too small.
    if (!solution.solvable) {
        out << "no order clears the level: " << solution.reason << '\n';
        return 1;
    }
    out << "order: " << Order(solution.order) << " (" << solution.order.size() << " taps)\n";
    if (moves > 0) {
        out << "budget: " << moves << " moves, "
            << (solution.withinBudget ? "enough" : "too few: " + solution.reason) << '\n';
    }
    return solution.cleared() ? 0 : 1;
}

int RunLevelsStats(const std::filesystem::path& levelsDir, bool json, std::ostream& out,
                   std::ostream& err) {
    const content::CatalogueLoad load = content::LoadCatalogue(levelsDir);
    if (!load.ok()) {
        for (const std::string& error : load.errors) {
            err << "knotted levels stats: " << error << '\n';
        }
        return 2;
    }
    const content::Catalogue& catalogue = load.catalogue;
    // Normal levels first, then boss levels, each list numbered from 1 as the titles count.
    for (int boss = 0; boss <= 1; ++boss) {
        const auto& list = boss ? catalogue.bossLevels : catalogue.levels;
        for (std::size_t i = 0; i < list.size(); ++i) {
            PrintStats(list[i], catalogue, boss == 1, static_cast<int>(i) + 1, json, out, err);
        }
    }
    return 0;
}

}  // namespace game
