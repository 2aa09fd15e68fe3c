#include "game/puzzle/solver.h"

#include <algorithm>
#include <unordered_set>

#include "game/puzzle/rules.h"

namespace game::puzzle {
namespace {

class Search {
  public:
    explicit Search(const Board& board) : board_(board) {}

    // Depth first, free snakes in build order. Since removing a snake never makes another less
    // free, the first free snake always leads on to a clear board when any does, and the search
    // runs straight down; the memo of dead sets keeps it exact without leaning on that.
    bool Clear(SnakeSet remaining, std::vector<int>& order) {
        if (remaining.empty()) {
            return true;
        }
        if (dead_.contains(remaining)) {
            return false;
        }
        for (int snake : Free(board_, remaining)) {
            order.push_back(snake);
            if (Clear(Remove(remaining, snake), order)) {
                return true;
            }
            order.pop_back();
        }
        dead_.insert(remaining);
        return false;
    }

  private:
    const Board& board_;
    std::unordered_set<SnakeSet, SnakeSetHash> dead_;
};

// A cycle of waiting among `stuck`, as a list of snakes each waiting for the next; empty if none.
std::vector<int> FindCycle(const Board& board, SnakeSet stuck) {
    enum class Mark { New, OnPath, Done };
    std::vector<Mark> mark(static_cast<std::size_t>(board.size()), Mark::New);
    std::vector<int> path;
    std::vector<int> cycle;
    const auto visit = [&](auto& self, int snake) -> bool {
        mark[static_cast<std::size_t>(snake)] = Mark::OnPath;
        path.push_back(snake);
        for (int next : WaitsFor(board, stuck, snake)) {
            if (mark[static_cast<std::size_t>(next)] == Mark::OnPath) {
                auto from = std::find(path.begin(), path.end(), next);
                cycle.assign(from, path.end());
                return true;
            }
            if (mark[static_cast<std::size_t>(next)] == Mark::New && self(self, next)) {
                return true;
            }
        }
        path.pop_back();
        mark[static_cast<std::size_t>(snake)] = Mark::Done;
        return false;
    };
    for (int snake : stuck) {
        if (mark[static_cast<std::size_t>(snake)] == Mark::New && visit(visit, snake)) {
            break;
        }
    }
    return cycle;
}

void Append(std::string& text, const std::string& part) {
    text += (text.empty() ? "" : "; ") + part;
}

}  // namespace

SnakeSet WaitsFor(const Board& board, SnakeSet stuck, int snake) {
    if (!LiesOnTop(board, stuck, snake)) {
        return board.lyingOn(snake) & stuck;
    }
    return Obstacles(board, stuck, snake);
}

std::string DescribeStuck(const Board& board, SnakeSet stuck) {
    return DescribeStuck(board, stuck, [](int snake) { return std::to_string(snake); });
}

std::string DescribeStuck(const Board& board, SnakeSet stuck,
                          const std::function<std::string(int)>& name) {
    std::string reason;
    for (int snake : stuck) {
        if (LiesOnTop(board, stuck, snake) && board.walledIn(snake)) {
            Append(reason, "snake " + name(snake) + " is walled in");
        }
    }
    const std::vector<int> cycle = FindCycle(board, stuck);
    if (!cycle.empty()) {
        std::string waits = "no snake may leave: ";
        for (std::size_t i = 0; i < cycle.size(); ++i) {
            waits += (i ? ", " : "") + name(cycle[i]) + " waits for " +
                     name(cycle[(i + 1) % cycle.size()]);
        }
        Append(reason, waits);
    }
    return reason;
}

Solution Solve(const Board& board, std::optional<int> budget) {
    return Solve(board, board.all(), budget);
}

Solution Solve(const Board& board, SnakeSet remaining, std::optional<int> budget) {
    Solution solution;
    solution.budget = budget;
    Search search(board);
    solution.solvable = search.Clear(remaining, solution.order);
    if (!solution.solvable) {
        solution.order.clear();
        // With freeing monotone, whatever order the snakes leave in ends on this one set.
        SnakeSet stuck = remaining;
        for (SnakeSet free = Free(board, stuck); !free.empty(); free = Free(board, stuck)) {
            stuck = stuck - free;
        }
        solution.stuck = stuck;
        solution.reason = DescribeStuck(board, stuck);
        return solution;
    }
    const int taps = static_cast<int>(solution.order.size());
    if (budget && taps > *budget) {
        solution.withinBudget = false;
        solution.reason = "clearing takes " + std::to_string(taps) + " taps but the budget is " +
                          std::to_string(*budget) + " moves";
    }
    return solution;
}

Grade GradeBoard(const Board& board, const Solution& solution) {
    Grade grade;
    grade.snakes = board.size();
    grade.minTaps = solution.solvable ? static_cast<int>(solution.order.size()) : 0;
    const SnakeSet all = board.all();
    for (int snake : all) {
        const Verdict verdict = Judge(board, all, snake);
        grade.freeAtStart += verdict == Verdict::MayLeave ? 1 : 0;
        grade.decoys += verdict == Verdict::Blocked ? 1 : 0;
    }
    // Peeling off every free snake at once: a snake comes off one round after the last snake it
    // waited for, so the rounds count the longest chain of waiting.
    for (SnakeSet rest = all, free = Free(board, rest); !free.empty(); free = Free(board, rest)) {
        rest = rest - free;
        ++grade.longestChain;
    }
    SnakeSet remaining = all;
    for (int snake : solution.order) {
        grade.meanFree += Free(board, remaining).size();
        remaining = Remove(remaining, snake);
    }
    if (!solution.order.empty()) {
        grade.meanFree /= static_cast<double>(solution.order.size());
    }
    return grade;
}

}  // namespace game::puzzle
