#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/content/level_content.h"
#include "game/puzzle/difficulty_curve.h"
#include "game/puzzle/solver.h"

namespace game::puzzle {

// Where the centre lines of bodies may lie: below the top bar (the title, and the row with the
// hint, the moves and the coins), above the bottom strip kept for the banner, and a body's width
// inside the board's sides. Ways out run on past the visible board.
struct BoardArea {
    float halfWidth = 8.2f;
    float bottom = -10.6f;
    float top = 9.4f;
};

// Findings of the layout rules on one level; empty when it keeps them all.
struct LayoutReport {
    std::vector<std::string> faults;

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
    Grade grade;      // the solver's measures
    int attempt = 0;  // how many candidates were turned down first
};

// Builds a level for `target`, deterministic for `seed`: the same seed and target give the same
// record. A candidate is returned only once the solver has proven it clearable (a boss level
// within its budget) and its measures meet the target; nullopt when none did within the
// attempts.
std::optional<GeneratedLevel> GenerateLevel(const LevelTarget& target, std::uint64_t seed,
                                            const GeneratorOptions& options = {});

// The seed of one level of a catalogue generated from `catalogueSeed`.
std::uint64_t LevelSeed(std::uint64_t catalogueSeed, int number, bool boss);

}  // namespace game::puzzle
