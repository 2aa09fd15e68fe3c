#pragma once

#include <cstdint>
#include <vector>

#include "game/puzzle/layout_rules.h"

namespace game::puzzle {

// What the snakes placed so far wait for, kept up to date as each one goes in, to steer the
// choice of the next one. The solver has the last word on the finished level.
struct Steering {
    std::vector<std::uint64_t> under;     // bit j of under[i]: snake j lies on snake i
    std::vector<std::uint64_t> crossed;   // bit j of crossed[i]: snake j lies across i's way out
    std::vector<std::uint64_t> touching;  // bit j of touching[i]: their bodies touch

    int size() const { return static_cast<int>(under.size()); }
    std::uint64_t waits(int i) const {
        return under[static_cast<std::size_t>(i)] | crossed[static_cast<std::size_t>(i)];
    }
};

// The steering's guess at the solver's and the grading's measures.
struct Estimate {
    int longestChain = 0;
    int decoys = 0;
    int freeAtStart = 0;
    int farBlockers = 0;
    // The random top-tapper's refused taps per snake, taking the board a round at a time: in a
    // round every free snake leaves, one by one, while the blocked snakes on top wait.
    double waste = 0.0;
};

Estimate Estimated(const Steering& g);

// Everything each snake waits for, directly or through the snakes it waits for.
std::vector<std::uint64_t> Closure(const Steering& g);

// One way for a new snake to join the board: where it sits among the priorities of the snakes
// it touches, and the graph with it.
struct Fit {
    double rank = 0.0;
    std::uint64_t links = 0;  // the snakes it waits for or that wait for it
    Steering graph;
};

// The ways `c` can join the snakes placed so far without breaking a rule and without any snake
// ending up waiting, through others, for itself: every level built this way can be cleared.
// `reach` is Closure(graph).
std::vector<Fit> Fits(const Piece& c, const std::vector<Piece>& placed, const Steering& graph,
                      const std::vector<std::uint64_t>& reach);

// Priorities as small whole numbers in the order of the ranks, equal ranks equal.
void NumberPriorities(std::vector<Piece>& pieces);

}  // namespace game::puzzle
