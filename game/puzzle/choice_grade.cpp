/*
 * Grades a board by the choices it offers: how many refused taps a random player makes, how many
 * bodies are straight, how many blockers lie clear of the snake they block, and how much of the
 * field is covered. GradeChoices gathers these figures. NaiveWaste first has ExactWaste work
 * through the reachable boards and falls back on SampledWaste when there are too many. Both take
 * their choices from ChoiceAt, so they measure the same player.
 */
#include "game/puzzle/choice_grade.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>
#include <vector>

#include "game/puzzle/rules.h"
#include "game/puzzle/seeded_random.h"

namespace game::puzzle {
namespace {

// The snakes a random top-tapping player chooses among, and those of them that leave.
struct Choice {
    int onTop = 0;
    SnakeSet free;
};

// A snake counts as free after passing the top test too, so `free` never outnumbers `onTop`.
Choice ChoiceAt(const Board& board, SnakeSet remaining) {
    Choice c;
    for (int snake : remaining) {
        if (!LiesOnTop(board, remaining, snake)) {
            continue;
        }
        ++c.onTop;
        if (WayClear(board, remaining, snake)) {
            c.free = c.free.with(snake);
        }
    }
    return c;
}

// Taps at random among `onTop` snakes until one of `free` comes up: the refused ones are a
// geometric count with this mean.
double RefusedBeforeFree(const Choice& c) {
    // With 5 on top and 2 free, the mean is 3 / 2 = 1.5 refused taps. `free` must not be empty,
    // which both callers check first.
    return static_cast<double>(c.onTop - c.free.size()) / c.free.size();
}

class ExactWaste {
  public:
    ExactWaste(const Board& board, int maxStates) : board_(board), maxStates_(maxStates) {}

    // Nothing when the reachable boards outgrow the cap.
    std::optional<double> From(SnakeSet remaining) {
        if (remaining.empty()) {
            return 0.0;
        }
        if (const auto it = memo_.find(remaining); it != memo_.end()) {
            return it->second;
        }
        // Checked after the lookup, so boards already worked out still answer once the cap is
        // reached. An empty result passes up through the callers and abandons the whole
        // calculation.
        if (static_cast<int>(memo_.size()) >= maxStates_) {
            return std::nullopt;
        }
        const Choice c = ChoiceAt(board_, remaining);
        double waste = 0.0;
        // A board with nothing free is stuck and adds no waste, matching the break in
        // SampledWaste.
        if (!c.free.empty()) {
            double after = 0.0;
            for (int snake : c.free) {
                const std::optional<double> rest = From(remaining.without(snake));
                if (!rest) {
                    return std::nullopt;
                }
                after += *rest;
            }
            // Each free snake is equally likely to come up, so their remainders are averaged. With
            // 3 on top, 2 free and remainders 0.5 and 1.5, this is 0.5 + 1 = 1.5.
            waste = RefusedBeforeFree(c) + after / c.free.size();
        }
        memo_.emplace(remaining, waste);
        return waste;
    }

  private:
    const Board& board_;
    int maxStates_;
    std::unordered_map<SnakeSet, double, SnakeSetHash> memo_;
};

double SampledWaste(const Board& board, std::uint64_t seed) {
    SeededRandom random(seed);
    double total = 0.0;
    for (int run = 0; run < kSampledWasteRuns; ++run) {
        SnakeSet remaining = board.all();
        while (!remaining.empty()) {
            const Choice c = ChoiceAt(board, remaining);
            if (c.free.empty()) {
                break;
            }
            // The refused taps are added as their mean instead of being played out, so chance
            // enters only through which free snake leaves.
            total += RefusedBeforeFree(c);
            remaining = remaining.without(c.free.nth(random.Int(0, c.free.size() - 1)));
        }
    }
    return total / kSampledWasteRuns;
}

bool InsideBox(engine::Vec2 p, const Box& box) {
    const engine::Vec2 d = glm::abs(p - box.centre);
    return d.x <= box.size.x * 0.5f && d.y <= box.size.y * 0.5f;
}

bool BodiesTouch(const BoardSnake& a, const BoardSnake& b) {
    for (const Circle& x : a.body) {
        for (const Circle& y : b.body) {
            if (Touch(x, y)) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

bool BodyStraight(const BoardSnake& snake) {
    if (snake.body.size() < 2) {
        return true;
    }
    // The chord runs from the tail-end collider to the head, and each collider is measured against
    // it as a segment of no length.
    const Segment chord{snake.body.front().centre, snake.body.back().centre};
    return std::all_of(snake.body.begin(), snake.body.end(), [&chord](const Circle& c) {
        return Distance(Segment{c.centre, c.centre}, chord) <= kStraightTolerance;
    });
}

double NaiveWaste(const Board& board, std::uint64_t seed, bool* exact, int maxExactStates) {
    ExactWaste worked(board, maxExactStates);
    const std::optional<double> waste = worked.From(board.all());
    if (exact) {
        *exact = waste.has_value();
    }
    return waste ? *waste : SampledWaste(board, seed);
}

double Coverage(const Board& board, const BoardField& field, float step) {
    const engine::Vec2 lo = field.centre - field.size * 0.5f;
    // A part cell at the far edge is dropped: a width of 10.3 with step 0.5 gives 20 columns and
    // leaves 0.3 out. A field smaller than one step still gets one cell. `step` must be above 0.
    const int columns = std::max(1, static_cast<int>(std::floor(field.size.x / step)));
    const int rows = std::max(1, static_cast<int>(std::floor(field.size.y / step)));
    const auto cellCentre = [&](int column, int row) {
        return lo + engine::Vec2{(static_cast<float>(column) + 0.5f) * step,
                                 (static_cast<float>(row) + 0.5f) * step};
    };
    // Each collider marks the cells under it, so the cost follows the bodies, not the field.
    std::vector<bool> under(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows));
    for (int s = 0; s < board.size(); ++s) {
        for (const Circle& c : board.snake(s).body) {
            // The collider's bounding square in cell units, clamped to the grid by the loops. It
            // only narrows the search; the distance test below decides, and a cell under two
            // bodies still counts once.
            const engine::Vec2 from = (c.centre - c.radius - lo) / step;
            const engine::Vec2 to = (c.centre + c.radius - lo) / step;
            for (int row = std::max(0, static_cast<int>(from.y));
                 row <= std::min(rows - 1, static_cast<int>(to.y)); ++row) {
                for (int column = std::max(0, static_cast<int>(from.x));
                     column <= std::min(columns - 1, static_cast<int>(to.x)); ++column) {
                    if (glm::length(cellCentre(column, row) - c.centre) < c.radius) {
                        under[static_cast<std::size_t>(row * columns + column)] = true;
                    }
                }
            }
        }
    }
    long inField = 0;
    long covered = 0;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const engine::Vec2 p = cellCentre(column, row);
            // Cells whose centre is in a wall or on its edge leave both counts, so coverage is a
            // share of the open field.
            if (std::any_of(board.walls().begin(), board.walls().end(),
                            [p](const Box& wall) { return InsideBox(p, wall); })) {
                continue;
            }
            ++inField;
            covered += under[static_cast<std::size_t>(row * columns + column)] ? 1 : 0;
        }
    }
    return inField > 0 ? static_cast<double>(covered) / static_cast<double>(inField) : 0.0;
}

ChoiceGrade GradeChoices(const Board& board, const BoardField& field) {
    ChoiceGrade grade;
    // Returning early also keeps the divisions by board.size() below from dividing by zero.
    if (board.size() == 0) {
        return grade;
    }
    int straight = 0;
    for (int s = 0; s < board.size(); ++s) {
        straight += BodyStraight(board.snake(s)) ? 1 : 0;
        for (int blocker : board.acrossWay(s)) {
            // This counts pairs, not snakes: one snake with two distant blockers adds 2.
            grade.farBlockers += BodiesTouch(board.snake(s), board.snake(blocker)) ? 0 : 1;
        }
    }
    grade.straightShare = static_cast<double>(straight) / board.size();
    grade.coverage = Coverage(board, field);
    // The fixed seed makes a sampled grade repeatable, and dividing by the snake count gives
    // refused taps per snake.
    grade.naiveWaste = NaiveWaste(board, 1, &grade.naiveExact) / board.size();
    return grade;
}

}  // namespace game::puzzle
