#pragma once

#include <cstdint>

#include "game/puzzle/board.h"
#include "game/puzzle/shapes.h"

namespace game::puzzle {

// The field a level's bodies cover: an upright rectangle of the board, less its walls.
struct BoardField {
    engine::Vec2 centre{0.0f, -0.6f};
    engine::Vec2 size{17.2f, 20.8f};
};

// How hard each choice of a level is, beside the solver's measures: what the player sees (how
// many bodies are straight sticks, how much of the board is covered) and what a careless player
// pays (blockers that lie far from what they block, and the refused taps of a player who taps
// at random among the snakes that lie on top).
struct ChoiceGrade {
    double straightShare = 0.0;  // snakes whose body runs straight, over all snakes
    double coverage = 0.0;       // share of the field under bodies
    int farBlockers = 0;         // (snake, blocker) pairs whose bodies do not touch
    // Refused taps per snake of the random top-tapping player, in expectation.
    double naiveWaste = 0.0;
    bool naiveExact = false;  // worked out over every reachable board, not from sampled runs
};

// Above this many distinct boards the random player is sampled instead of worked out exactly.
inline constexpr int kExactWasteStates = 1 << 15;
inline constexpr int kSampledWasteRuns = 400;

// A body is straight when every collider's centre lies this close to the line from its tail to
// its head: a curve the player can see bends further.
inline constexpr float kStraightTolerance = 0.3f;

bool BodyStraight(const BoardSnake& snake);

// Expected refused taps, in total, of a player who taps uniformly at random among the remaining
// snakes lying on top until the board is empty. Exact when the boards it can reach number at most
// kExactWasteStates; otherwise the mean of kSampledWasteRuns runs seeded by `seed`, each adding at
// every step the expected refused taps before a free snake comes up (which is exact per step).
// `exact` (when given) says which it was. A board that gets stuck counts what was paid until then.
double NaiveWaste(const Board& board, std::uint64_t seed = 1, bool* exact = nullptr,
                  int maxExactStates = kExactWasteStates);

// Share of `field` (less the walls in it) that lies under a collider, sampled on a grid of
// `step` world units.
double Coverage(const Board& board, const BoardField& field, float step = 0.1f);

ChoiceGrade GradeChoices(const Board& board, const BoardField& field = {});

}  // namespace game::puzzle
