/*
 * Judges a level for the editor: whether it can be loaded and cleared, how hard it is and what
 * holds the stuck snakes back. JudgeLevel collects misfits, builds the puzzle board, solves and
 * grades it, and then fills in either arrows or difficulty bands. WhyNotLoadable runs only the
 * checks on missing snakes and misfits, so saving does not depend on the level being clearable.
 * Board indices are turned into record indices on the way out, since the editor names snakes by
 * those.
 */
#include "game/editor/level_verdict.h"

#include "game/content/level_loader.h"
#include "game/puzzle/board.h"
#include "game/puzzle/difficulty_curve.h"
#include "game/puzzle/layout_rules.h"
#include "game/puzzle/rules.h"
#include "game/puzzle/shapes.h"

namespace game::editor {
namespace {

using engine::Vec2;

// Lists the difficulty bands whose snake count and longest chain both take in this grade, limits
// included. The loop hops from band to band: after one for levels 1-10 it asks for level 11. It
// ends only if BandFor returns a band that reaches at least the number asked for.
std::vector<std::string> FittingBands(const puzzle::Grade& grade) {
    std::vector<std::string> bands;
    for (int number = 1; number <= puzzle::kNormalLevels;) {
        const puzzle::DifficultyBand& band = puzzle::BandFor(number);
        if (grade.snakes >= band.minSnakes && grade.snakes <= band.maxSnakes &&
            grade.longestChain >= band.minChain && grade.longestChain <= band.maxChain) {
            bands.push_back("levels " + std::to_string(band.firstLevel) + "-" +
                            std::to_string(band.lastLevel));
        }
        number = band.lastLevel + 1;
    }
    return bands;
}

// Arrows run between the middles of bodies, where the editor writes each snake's number, so an
// arrow reads as the reason does: "3 waits for 5".
Vec2 Middle(const puzzle::BoardSnake& snake) {
    return snake.body.empty() ? Vec2{0.0f} : snake.body[snake.body.size() / 2].centre;
}

// Adds one arrow for each snake a stuck snake waits for. The kind depends on the waiting snake: if
// it lies on top, its blockers are across its way; otherwise they lie on it.
void AddArrows(const puzzle::Board& board, puzzle::SnakeSet stuck, LevelVerdict& verdict) {
    for (int snake : stuck) {
        const puzzle::BoardSnake& waiting = board.snake(snake);
        verdict.stuck.push_back(waiting.recordIndex);
        const WaitArrow::Kind kind = puzzle::LiesOnTop(board, stuck, snake)
                                         ? WaitArrow::Kind::AcrossItsWay
                                         : WaitArrow::Kind::LiesOnIt;
        for (int other : puzzle::WaitsFor(board, stuck, snake)) {
            const puzzle::BoardSnake& blocker = board.snake(other);
            verdict.arrows.push_back({kind, waiting.recordIndex, blocker.recordIndex, -1,
                                      Middle(waiting), Middle(blocker)});
        }
        // Wall arrows are only for snakes that nothing covers and that the board reports as walled
        // in.
        if (!puzzle::LiesOnTop(board, stuck, snake) || !board.walledIn(snake)) {
            continue;
        }
        for (std::size_t w = 0; w < board.walls().size(); ++w) {
            const puzzle::Box& wall = board.walls()[w];
            for (const puzzle::Segment& leg : waiting.way) {
                if (puzzle::RayMeets(leg, wall)) {
                    verdict.arrows.push_back({WaitArrow::Kind::Wall, waiting.recordIndex, -1,
                                              static_cast<int>(w), Middle(waiting), wall.centre});
                    // One arrow per wall is enough, even when several legs of the way meet it.
                    break;
                }
            }
        }
    }
}

// Shared by JudgeLevel and WhyNotLoadable, so both give the same wording.
constexpr const char* kNoSnake = "a level needs at least one snake";

void FindMisfits(const content::LevelRecord& level, LevelVerdict& verdict) {
    for (std::size_t s = 0; s < level.snakes.size(); ++s) {
        if (const auto fault = content::CheckSnakeFit(level.snakes[s])) {
            verdict.misfits.push_back({static_cast<int>(s), fault->field, fault->reason});
        }
    }
}

// The board's own rules, by record index as the editor names parts: bodies inside the field, and
// walls (an outline laid over a finished layout most of all) off the bodies.
void FindOffBoard(const content::LevelRecord& level, LevelVerdict& verdict) {
    for (std::size_t s = 0; s < level.snakes.size(); ++s) {
        const std::optional<puzzle::Piece> piece = puzzle::MakePiece(level.snakes[s]);
        // A snake that makes no piece has no body to test, so it is passed over here.
        if (!piece) {
            continue;
        }
        const std::string name = "snake " + std::to_string(s);
        if (!puzzle::InsideBoard(*piece, level.board)) {
            verdict.offBoard.push_back(name + " lies outside the board");
        }
        for (std::size_t w = 0; w < level.walls.size(); ++w) {
            if (!puzzle::BodyClearOfWall(*piece, level.walls[w])) {
                verdict.offBoard.push_back("wall " + std::to_string(w) + " stands on " + name);
            }
        }
    }
}

// Gives the first problem only, faults before misfits, and an empty string when there is neither.
// Entries in offBoard do not count.
std::string Unloadable(const LevelVerdict& verdict) {
    if (!verdict.faults.empty()) {
        return verdict.faults.front();
    }
    if (!verdict.misfits.empty()) {
        const Misfit& m = verdict.misfits.front();
        return "the loader refuses snake " + std::to_string(m.snake) + ": " + m.field + " " +
               m.reason;
    }
    return {};
}

}  // namespace

// Words an arrow by its kind, for example "3 waits for 5: 5 lies on it". A wall arrow has -1 in
// `to`, so its text uses the wall index instead.
std::string LevelVerdict::Explain(const WaitArrow& a) {
    const std::string from = std::to_string(a.from);
    const std::string to = std::to_string(a.to);
    switch (a.kind) {
        case WaitArrow::Kind::LiesOnIt:
            return from + " waits for " + to + ": " + to + " lies on it";
        case WaitArrow::Kind::AcrossItsWay:
            return from + " waits for " + to + ": " + to + " lies across its way out";
        case WaitArrow::Kind::Wall:
            break;
    }
    return from + " waits for nothing that leaves: wall " + std::to_string(a.wall) +
           " shuts its way out";
}

// Misfits are reported ahead of the solver's result, which may exist even when the loader would
// refuse the level.
std::string LevelVerdict::Summary() const {
    if (!faults.empty()) {
        return "cannot be judged: " + faults.front();
    }
    if (!misfits.empty()) {
        return Unloadable(*this);
    }
    if (!clearable) {
        return "not clearable: " + reason;
    }
    return "clearable in " + std::to_string(grade.minTaps) + " taps";
}

LevelVerdict JudgeLevel(const content::LevelRecord& level) {
    LevelVerdict verdict;
    if (level.snakes.empty()) {
        verdict.faults.push_back(kNoSnake);
        return verdict;
    }
    FindMisfits(level, verdict);
    std::string error;
    verdict.board = puzzle::Board::Build(level, &error);
    const std::optional<puzzle::Board>& board = verdict.board;
    // The grade, choices and arrows all need a board, so the verdict stops here with the build
    // error. Misfits found before this stay in it.
    if (!board) {
        verdict.faults.push_back(error);
        return verdict;
    }
    // A total of 0 leaves the verdict's default budget in place.
    if (level.totalMoves > 0) {
        verdict.budget = level.totalMoves;
    }
    const puzzle::Solution solution = puzzle::Solve(*board, verdict.budget);
    verdict.grade = puzzle::GradeBoard(*board, solution);
    FindOffBoard(level, verdict);
    verdict.choices = puzzle::GradeChoices(*board, {level.board.center, level.board.size});
    verdict.clearable = solution.cleared();
    // Asks whether the layout can be solved, not whether it was cleared: only an unsolvable one
    // gets arrows. Otherwise the solver's own reason is kept and the bands are listed, whatever
    // `clearable` says.
    if (!solution.solvable) {
        const puzzle::Board& b = *board;
        verdict.reason = puzzle::DescribeStuck(b, solution.stuck, [&b](int snake) {
            return std::to_string(b.snake(snake).recordIndex);
        });
        AddArrows(b, solution.stuck, verdict);
    } else {
        verdict.reason = solution.reason;
        verdict.bands = FittingBands(verdict.grade);
    }
    return verdict;
}

std::string WhyNotLoadable(const content::LevelRecord& level) {
    LevelVerdict verdict;
    if (level.snakes.empty()) {
        verdict.faults.push_back(kNoSnake);
    }
    FindMisfits(level, verdict);
    return Unloadable(verdict);
}

// The pointer leads into `verdict.misfits`, so it is good only while that list lives unchanged.
// Null means the snake has no misfit.
const Misfit* MisfitOf(const LevelVerdict& verdict, int snake) {
    for (const Misfit& m : verdict.misfits) {
        if (m.snake == snake) {
            return &m;
        }
    }
    return nullptr;
}

}  // namespace game::editor
