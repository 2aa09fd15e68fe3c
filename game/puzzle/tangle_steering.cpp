/*
 * Keeps the waiting between snakes as 64-bit masks, bit j standing for the snake at index j, and
 * uses them to judge and extend a partly built board. Closure widens the direct waits of a graph
 * to indirect ones, and Fits needs that result for the same graph to turn down any rank that would
 * close a ring. Each fit carries its own extended graph, which can be measured by Estimated or
 * passed to Closure again before the next snake. NumberPriorities then turns the fractional ranks
 * into whole priorities.
 */
#include "game/puzzle/tangle_steering.h"

#include <algorithm>
#include <bit>

namespace game::puzzle {

Estimate Estimated(const Steering& g) {
    Estimate e;
    const int n = g.size();
    // Shifting a 64-bit value by 64 is undefined, so a full mask is set directly.
    std::uint64_t left = n >= 64 ? ~0ull : (1ull << n) - 1;
    // Rounds of sending off every free snake at once: a chain of k snakes takes k rounds.
    while (left) {
        std::uint64_t free = 0;
        int onTop = 0;
        // Clearing the lowest set bit each time visits just the snakes still left: 1100 becomes
        // 1000, then 0.
        for (std::uint64_t rest = left; rest; rest &= rest - 1) {
            const int i = std::countr_zero(rest);
            free |= (g.waits(i) & left) == 0 ? 1ull << i : 0;
            onTop += (g.under[static_cast<std::size_t>(i)] & left) == 0 ? 1 : 0;
        }
        // Snakes that wait on one another would leave the mask unchanged and the loop endless.
        if (!free) {
            break;
        }
        const int freeNow = std::popcount(free);
        e.freeAtStart = e.longestChain == 0 ? freeNow : e.freeAtStart;
        ++e.longestChain;
        // With k of the round's free snakes left the player wastes (blocked on top) / k first.
        for (int k = 1; k <= freeNow; ++k) {
            // Free snakes are counted in onTop too, so the difference is the blocked ones. With 3
            // on top and 2 free, the round adds 1/1 + 1/2 = 1.5.
            e.waste += static_cast<double>(onTop - freeNow) / k;
        }
        left &= ~free;
    }
    for (int i = 0; i < n; ++i) {
        const auto at = static_cast<std::size_t>(i);
        e.decoys += g.under[at] == 0 && g.crossed[at] != 0 ? 1 : 0;
        e.farBlockers += std::popcount(g.crossed[at] & ~g.touching[at]);
    }
    e.waste = n > 0 ? e.waste / n : 0.0;
    return e;
}

std::vector<std::uint64_t> Closure(const Steering& g) {
    std::vector<std::uint64_t> reach(static_cast<std::size_t>(g.size()));
    for (int i = 0; i < g.size(); ++i) {
        reach[static_cast<std::size_t>(i)] = g.waits(i);
    }
    for (bool changed = true; changed;) {
        changed = false;
        for (std::uint64_t& r : reach) {
            std::uint64_t grown = r;
            for (std::uint64_t rest = r; rest; rest &= rest - 1) {
                // An entry already widened in this pass may be read here, which only speeds things
                // up. Bits are only ever added, so the passes come to an end.
                grown |= reach[static_cast<std::size_t>(std::countr_zero(rest))];
            }
            changed = changed || grown != r;
            r = grown;
        }
    }
    return reach;
}

std::vector<Fit> Fits(const Piece& c, const std::vector<Piece>& placed, const Steering& graph,
                      const std::vector<std::uint64_t>& reach) {
    std::uint64_t waitForC = 0;   // their way out runs into c
    std::uint64_t cWaitsFor = 0;  // c's way out runs into them
    std::uint64_t touching = 0;
    std::vector<double> ranks;
    for (std::size_t j = 0; j < placed.size(); ++j) {
        const Piece& e = placed[j];
        const float out = WayMargin(c, e);
        const float in = WayMargin(e, c);
        const BodyRelation r = RelateBodies(c, e);
        if (WayAmbiguous(out) || WayAmbiguous(in) || BodyFault(r)) {
            // One doubtful or faulty pair rules the piece out at every rank.
            return {};
        }
        cWaitsFor |= out < 0.0f ? 1ull << j : 0;
        waitForC |= in < 0.0f ? 1ull << j : 0;
        if (Touching(r)) {
            touching |= 1ull << j;
            ranks.push_back(e.rank);
        }
    }
    std::sort(ranks.begin(), ranks.end());
    // Equal ranks must merge, or a midpoint would fall on a touched snake's own rank. Touched
    // ranks 0 and 1 give the options -1, 0.5 and 2.
    ranks.erase(std::unique(ranks.begin(), ranks.end()), ranks.end());
    // Below all, between any two, or above all of the snakes it touches.
    std::vector<double> options;
    if (ranks.empty()) {
        options.push_back(0.0);
    } else {
        options.push_back(ranks.front() - 1.0);
        for (std::size_t k = 0; k + 1 < ranks.size(); ++k) {
            options.push_back((ranks[k] + ranks[k + 1]) / 2.0);
        }
        options.push_back(ranks.back() + 1.0);
    }
    const int index = static_cast<int>(placed.size());
    std::vector<Fit> fits;
    for (const double rank : options) {
        std::uint64_t above = 0;
        for (std::uint64_t rest = touching; rest; rest &= rest - 1) {
            const int j = std::countr_zero(rest);
            above |= placed[static_cast<std::size_t>(j)].rank > rank ? 1ull << j : 0;
        }
        const std::uint64_t waits = cWaitsFor | above;
        const std::uint64_t waiting = waitForC | (touching & ~above);
        // The graph so far has no ring, so a new one must pass through c: something c waits for
        // is, or leads to, something waiting for c. If c waits for 0, 0 for 1 and 1 for c, bit 1
        // of reach[0] shows it.
        bool cycle = (waits & waiting) != 0;
        for (std::uint64_t rest = waits; rest && !cycle; rest &= rest - 1) {
            cycle = (reach[static_cast<std::size_t>(std::countr_zero(rest))] & waiting) != 0;
        }
        if (cycle) {
            continue;
        }
        Fit fit{rank, waits | waiting, graph};
        // The new entries land at `index`, so `graph` must hold the snakes in the same order as
        // `placed`.
        fit.graph.under.push_back(above);
        fit.graph.crossed.push_back(cWaitsFor);
        fit.graph.touching.push_back(touching);
        for (std::uint64_t rest = touching; rest; rest &= rest - 1) {
            fit.graph.touching[static_cast<std::size_t>(std::countr_zero(rest))] |= 1ull << index;
        }
        for (std::uint64_t rest = waitForC; rest; rest &= rest - 1) {
            fit.graph.crossed[static_cast<std::size_t>(std::countr_zero(rest))] |= 1ull << index;
        }
        for (std::uint64_t rest = touching & ~above; rest; rest &= rest - 1) {
            fit.graph.under[static_cast<std::size_t>(std::countr_zero(rest))] |= 1ull << index;
        }
        fits.push_back(std::move(fit));
    }
    return fits;
}

void NumberPriorities(std::vector<Piece>& pieces) {
    std::vector<double> ranks;
    for (const Piece& p : pieces) {
        ranks.push_back(p.rank);
    }
    std::sort(ranks.begin(), ranks.end());
    ranks.erase(std::unique(ranks.begin(), ranks.end()), ranks.end());
    for (Piece& p : pieces) {
        // The position among the distinct ranks is the priority: -1, 0.5, 0.5, 2 become 0, 1, 1,
        // 2.
        p.record.priority =
            static_cast<int>(std::lower_bound(ranks.begin(), ranks.end(), p.rank) - ranks.begin());
    }
}

}  // namespace game::puzzle
