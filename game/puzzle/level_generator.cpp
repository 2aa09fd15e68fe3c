/*
 * Builds puzzle levels by generating candidates and testing them. An attempt lays the silhouette
 * walls, grows a tangle snake by snake from the best scored of many random proposals, then
 * numbers, paints and sorts the pieces and may add a trap. Estimates on the steering graph merely
 * guide that growth; the finished record is built into a Board, solved and graded, and is turned
 * down unless MissedTarget and CheckLayout find nothing wrong. One SeededRandom runs through the
 * whole attempt by reference, so adding, dropping or reordering a draw changes what an existing
 * seed produces.
 */
#include "game/puzzle/level_generator.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "game/puzzle/board.h"
#include "game/puzzle/board_outline.h"
#include "game/puzzle/seeded_random.h"
#include "game/puzzle/snake_composer.h"
#include "game/puzzle/snake_palette.h"
#include "game/puzzle/tangle_steering.h"
#include "game/puzzle/trap_placer.h"

namespace game::puzzle {
namespace {

using content::LevelRecord;
using content::SnakeRecord;

// A rough share of the board the bodies cover, overlaps counted twice: enough to steer by.
double RoughCoverage(const std::vector<Piece>& pieces, const content::BoardRecord& board) {
    double area = 0.0;
    for (const Piece& p : pieces) {
        // A body counts as a plain strip, its line's length by twice kBoneRadius; rounded ends are
        // left out.
        area += p.line.length * 2.0 * kBoneRadius;
    }
    return area / (static_cast<double>(board.size.x) * board.size.y);
}

// Score adds this to the wanted waste before comparing: a target of 0.30 is steered toward an
// estimate of 0.38, and an estimate of 0.48 then costs one point.
constexpr double kWasteEstimateBias = 0.08;

// How well a board with `m` (estimated with the new snake) suits the target, plus a little noise
// so that equal choices fall either way.
double Score(const Estimate& m, const LevelTarget& t, int links, double coverageShort,
             float bodyLength, SeededRandom& random) {
    // Chain length earns points up to one past the minimum: with minChain 4, a chain of 3 gives 6,
    // 5 gives 10 and 7 still gives 10. Past maxChain each further link costs 6.
    double score = 2.0 * std::min(m.longestChain, t.minChain + 1);
    score -= 6.0 * std::max(0, m.longestChain - t.maxChain);
    score += std::min(links, 3);
    // A decoy up to the minimum is worth 9, the next one 1 and further ones nothing: with
    // minDecoys 2, one decoy gives 9, two give 18, three or more give 19.
    score += 8.0 * std::min(m.decoys, t.minDecoys) + 1.0 * std::min(m.decoys, t.minDecoys + 1);
    score += 2.0 * std::min(m.farBlockers, t.minFarBlockers);
    // The round-by-round estimate runs a little above the random player's true waste.
    score -= 10.0 * std::abs(m.waste - (t.waste + kWasteEstimateBias));
    // While the board is bare, longer bodies are worth more.
    score += coverageShort > 0.0 ? 0.4 * bodyLength : 0.0;
    // The noise stays below 1, so it can overturn only gaps of less than a point. Each scored fit
    // uses up one draw.
    return score + random.Uniform();
}

int Straights(const std::vector<Piece>& pieces) {
    return static_cast<int>(std::count_if(pieces.begin(), pieces.end(),
                                          [](const Piece& p) { return BodyStraight(p.snake); }));
}

// `graph` belongs to exactly these pieces, so the two change together whenever a snake is added.
struct Placed {
    std::vector<Piece> pieces;
    Steering graph;
};

// Snake after snake, the best of a batch of proposals each time.
Placed PlaceSnakes(const LevelTarget& target, const std::vector<content::WallRecord>& walls,
                   SeededRandom& random, const GeneratorOptions& options) {
    Placed out;
    // Rounded down from the wanted number of snakes: a share of 0.25 of 10 snakes allows 2
    // straight ones.
    const int maxStraight = static_cast<int>(std::floor(target.maxStraightShare * target.snakes));
    while (static_cast<int>(out.pieces.size()) < target.snakes) {
        // Worked out once per snake, since the graph stays the same until a winner is chosen.
        const std::vector<std::uint64_t> reach = Closure(out.graph);
        const double coverageShort = target.minCoverage - RoughCoverage(out.pieces, target.board);
        Composition composition{target, walls, out.pieces, Straights(out.pieces) < maxStraight};
        std::optional<Piece> best;
        Steering bestGraph;
        double bestScore = std::numeric_limits<double>::lowest();
        // Most proposals on a crowded board break a rule; what counts is how many fit.
        int fitting = 0;
        // A batch ends in one of three ways. With the defaults that is 16 fitting proposals, 150
        // tries with at least one fit, or 600 tries in all.
        for (int tries = 0;
             tries < options.proposalsPerSnake && fitting < options.candidatesPerSnake &&
             !(tries >= options.proposalsPerSnake / 4 && fitting > 0);
             ++tries) {
            // After a sixth of the tries without a fit (100 by default) the composer is told the
            // board is crowded; the first fit switches this off again.
            composition.crowded = fitting == 0 && tries >= options.proposalsPerSnake / 6;
            std::optional<Piece> candidate = ProposeSnake(random, composition);
            // The straight limit is checked on the result too, so it holds whatever shape the
            // composer returns.
            if (!candidate || (!composition.straightAllowed && BodyStraight(candidate->snake))) {
                continue;
            }
            // One proposal may fit in several ways. Each is scored on its own, but the proposal
            // counts once toward `fitting`.
            std::vector<Fit> fits = Fits(*candidate, out.pieces, out.graph, reach);
            fitting += fits.empty() ? 0 : 1;
            for (Fit& fit : fits) {
                const double score = Score(Estimated(fit.graph), target, std::popcount(fit.links),
                                           coverageShort, candidate->line.length, random);
                if (score > bestScore) {
                    bestScore = score;
                    // The candidate is copied, not moved, because the later fits of this loop
                    // still read its length and set its rank.
                    candidate->rank = fit.rank;
                    best = *candidate;
                    bestGraph = std::move(fit.graph);
                }
            }
        }
        // Nothing fitted, so the tangle stays shorter than asked; TryLevel decides whether it
        // still reaches minSnakes.
        if (!best) {
            break;
        }
        out.pieces.push_back(std::move(*best));
        out.graph = std::move(bestGraph);
    }
    return out;
}

// Makes and checks one candidate, giving nullopt at the first failure. The cheap count and chain
// checks come before the trap search, the solver and the grading.
std::optional<GeneratedLevel> TryLevel(const LevelTarget& target, SeededRandom& random,
                                       const GeneratorOptions& options) {
    GeneratedLevel out;
    out.record.board = target.board;
    out.record.walls = SilhouetteWalls(target.board, target.silhouette, random);
    Placed placed = PlaceSnakes(target, out.record.walls, random, options);
    const int count = static_cast<int>(placed.pieces.size());
    if (count < target.minSnakes || Estimated(placed.graph).longestChain < target.minChain) {
        return std::nullopt;
    }
    NumberPriorities(placed.pieces);
    PaintColours(placed.pieces, random);
    if (target.trap) {
        std::optional<content::TrapRecord> trap =
            PlaceFairTrap(placed.pieces, target.board, out.record.walls, random);
        if (!trap) {
            return std::nullopt;
        }
        out.record.traps.push_back(std::move(*trap));
    }
    // Written in the order the game builds them (longest first), so snake numbers in the file,
    // the tools, previews and scenarios all mean the same snake.
    std::stable_sort(
        placed.pieces.begin(), placed.pieces.end(),
        [](const Piece& a, const Piece& b) { return a.record.length > b.record.length; });
    // The records are moved out here, so whatever needs the pieces' records has to run before this
    // loop. The stable sort above keeps equal lengths in placing order, which leaves the result
    // the same on every standard library.
    for (Piece& p : placed.pieces) {
        out.record.snakes.push_back(std::move(p.record));
    }
    // Every clearing order taps each snake once.
    if (target.boss) {
        // Has to be set before the board is built and solved, as Solve takes its budget from it.
        out.record.totalMoves = BossBudget(count, count);
    }
    const std::optional<Board> board = Board::Build(out.record);
    if (!board) {
        return std::nullopt;
    }
    const Solution solution =
        Solve(*board, target.boss ? std::optional<int>(out.record.totalMoves) : std::nullopt);
    if (!solution.cleared()) {
        return std::nullopt;
    }
    out.grade = GradeBoard(*board, solution);
    out.choices = GradeChoices(*board, BoardField{target.board.center, target.board.size});
    if (!MissedTarget(out.grade, out.choices, target).empty() || !CheckLayout(out.record).ok()) {
        return std::nullopt;
    }
    return out;
}

}  // namespace

// Reports the first miss in the order of the checks. Limits are inclusive: with minSnakes 8 and
// maxSnakes 10, 10 passes and 11 gives "11 snakes". During generation `t` is the target of the
// current attempt, which may be the widened one.
std::string MissedTarget(const Grade& g, const ChoiceGrade& c, const LevelTarget& t) {
    if (g.snakes < t.minSnakes || g.snakes > t.maxSnakes) {
        return std::to_string(g.snakes) + " snakes";
    }
    if (g.longestChain < t.minChain || g.longestChain > t.maxChain) {
        return "chain " + std::to_string(g.longestChain);
    }
    if (g.decoys < t.minDecoys) {
        return std::to_string(g.decoys) + " decoys";
    }
    if (c.farBlockers < t.minFarBlockers) {
        return std::to_string(c.farBlockers) + " far blockers";
    }
    if (c.naiveWaste < t.minWaste || c.naiveWaste > t.maxWaste) {
        return "naive waste " + std::to_string(c.naiveWaste);
    }
    if (c.straightShare > t.maxStraightShare) {
        return "straight share " + std::to_string(c.straightShare);
    }
    if (c.coverage < t.minCoverage) {
        return "coverage " + std::to_string(c.coverage);
    }
    return {};
}

std::uint64_t LevelSeed(std::uint64_t catalogueSeed, int number, bool boss) {
    // Number and boss flag are packed into one value: 5 gives 10, or 11 for a boss, so the two
    // never share a seed input. Adding 1 keeps number 0 from feeding zero to Mix, which maps zero
    // to zero.
    return Mix(catalogueSeed ^
               Mix((static_cast<std::uint64_t>(number) << 1 | (boss ? 1u : 0u)) + 1));
}

LevelTarget Widened(LevelTarget t) {
    // Both margins are read before the limits change. A waste of 0.4 within 0.3 to 0.6 becomes
    // 0.25 to 0.7, with the lower end held at zero.
    const double below = t.waste - t.minWaste;
    const double above = t.maxWaste - t.waste;
    t.minWaste = std::max(0.0, t.waste - 1.5 * below);
    t.maxWaste = t.waste + 1.5 * above;
    t.minCoverage -= 0.02;
    return t;
}

std::optional<GeneratedLevel> GenerateLevel(const LevelTarget& target, std::uint64_t seed,
                                            const GeneratorOptions& options) {
    const LevelTarget widened = Widened(target);
    // Copied from the widened target, so the last attempts keep the wider window as well as
    // dropping the trap.
    LevelTarget trapless = widened;
    trapless.trap = false;
    for (int attempt = 0; attempt < options.maxAttempts; ++attempt) {
        // Attempts draw from streams far apart, not from one stream shifted by a step.
        SeededRandom random(Mix(seed ^ Mix(static_cast<std::uint64_t>(attempt) + 1)));
        // The later threshold is tested first, or it would never be reached. By default attempts 0
        // to 99 are strict, 100 to 149 widened and 150 to 199 trapless.
        const LevelTarget& aim = attempt >= options.trapAttempts     ? trapless
                                 : attempt >= options.strictAttempts ? widened
                                                                     : target;
        if (std::optional<GeneratedLevel> level = TryLevel(aim, random, options)) {
            level->attempt = attempt;
            return level;
        }
    }
    return std::nullopt;
}

}  // namespace game::puzzle
