#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/content/level_content.h"
#include "game/puzzle/choice_grade.h"
#include "game/puzzle/difficulty_curve.h"
#include "game/puzzle/layout_rules.h"
#include "game/puzzle/solver.h"

namespace game::puzzle {

struct GeneratorOptions {
    // After `strictAttempts` the target's waste window is widened by half on each side and its
    // coverage floor lowered by 0.02, so that a level hard to hit still comes out near its mark.
    int strictAttempts = 100;
    // After `trapAttempts` a trap level whose trap found no fair route on any candidate yet may
    // come out without one: on a crowded board few ways run far enough ahead on the board.
    int trapAttempts = 150;
    int maxAttempts = 200;
    int candidatesPerSnake = 16;  // proposals that fit, to choose the next snake from
    int proposalsPerSnake = 600;
};

struct GeneratedLevel {
    content::LevelRecord record;
    Grade grade;          // the solver's measures
    ChoiceGrade choices;  // how hard each choice is
    int attempt = 0;      // how many candidates were turned down first
};

// Builds a level for `target`, deterministic for `seed`: the same seed and target give the same
// record. A candidate is returned only once the solver has proven it clearable (a boss level
// within its budget), it keeps the layout rules and its measures meet the target; nullopt when
// none did within the attempts.
std::optional<GeneratedLevel> GenerateLevel(const LevelTarget& target, std::uint64_t seed,
                                            const GeneratorOptions& options = {});

// `target` as the attempts after the strict ones aim for it.
LevelTarget Widened(LevelTarget target);

// Why a finished level misses `target`, or empty when it meets it.
std::string MissedTarget(const Grade& grade, const ChoiceGrade& choices, const LevelTarget& target);

// The seed of one level of a catalogue generated from `catalogueSeed`.
std::uint64_t LevelSeed(std::uint64_t catalogueSeed, int number, bool boss);

}  // namespace game::puzzle
