#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/content/level_content.h"
#include "game/puzzle/difficulty_curve.h"

namespace game::puzzle {

// Where bodies may lie: clear of the strip under the level title and of the bottom strip, and a
// body's width inside the board's sides. Ways out run on past the visible board.
struct BoardArea {
    float halfWidth = 8.2f;
    float bottom = -10.2f;
    float top = 10.6f;
};

// The waits-for graph of a level as it lies at the start. A snake waits for another when that one
// lies on it or crosses its way out; tapping the snakes in any order that respects the graph
// clears the level, one tap a snake.
struct WaitGraph {
    std::vector<std::uint64_t> under;    // bit j of under[i]: snake j lies on snake i
    std::vector<std::uint64_t> crossed;  // bit j of crossed[i]: snake j lies across i's way out

    int size() const { return static_cast<int>(under.size()); }
    std::uint64_t waits(int i) const { return under[i] | crossed[i]; }
};

struct GraphMeasures {
    bool acyclic = true;
    int snakes = 0;
    int freeAtStart = 0;
    int longestChain = 0;  // in snakes
    int decoys = 0;        // on top of everything it touches, but its way out is crossed
    double meanFree = 0.0;
};

GraphMeasures Measure(const WaitGraph& graph);

// Findings of the layout rules on one level; empty when it keeps them all.
struct LayoutReport {
    std::vector<std::string> faults;
    WaitGraph graph;

    bool ok() const { return faults.empty(); }
};

// The rules every generated level keeps: bodies inside the area, touching bodies on different
// priorities crossing at a readable angle, bodies that do not touch at least a body's width
// apart, no way out grazing a body, touching snakes in different colours, traps off every body
// and across at least one way out, walls off every body and way out.
LayoutReport CheckLayout(const content::LevelRecord& level, const BoardArea& area = {});

struct GeneratorOptions {
    int maxAttempts = 80;
    int candidatesPerSnake = 90;
    BoardArea area;
};

struct GeneratedLevel {
    content::LevelRecord record;
    GraphMeasures measures;
    int attempt = 0;  // how many candidates were turned down first
};

// Builds a level for `target`, deterministic for `seed`: the same seed and target give the same
// record. Every candidate is checked against the layout rules and the target before it is
// returned; nullopt when no candidate met them within the attempts.
std::optional<GeneratedLevel> GenerateLevel(const LevelTarget& target, std::uint64_t seed,
                                            const GeneratorOptions& options = {});

// The seed of one level of a catalogue generated from `catalogueSeed`.
std::uint64_t LevelSeed(std::uint64_t catalogueSeed, int number, bool boss);

}  // namespace game::puzzle
