#pragma once

#include <vector>

#include "engine/core/math.h"
#include "game/puzzle/body_layout.h"
#include "game/puzzle/shapes.h"

namespace game::puzzle {

// How a trap walks when nothing holds it up: it sets off toward its second point at once, takes
// a step every `delay` seconds, glides each step in `kTrapGlideSeconds` with out-quad easing, and
// turns back at either end of its route.
inline constexpr float kTrapGlideSeconds = 1.0f;

struct TrapWalk {
    std::vector<engine::Vec2> route;
    float delay = 1.0f;

    // The steps out to the far end and back: the walk repeats after this long.
    double Cycle() const;
    // Where it stands `seconds` after it set off.
    engine::Vec2 At(double seconds) const;
    // The route point it stands at or glides to after `step` steps.
    int PointAfter(int step) const;
};

// A trap counts as on a way out while its jaws lie within this of the way's line: a body passing
// there, swinging on its exit line, would touch it.
inline constexpr float kTrapReach = kTrapRadius + kHeadRadius + kExitSwing;

// The longest spell of one cycle (wrapping round) in which the trap keeps off `way`; the whole
// cycle when it never comes near.
double LongestClearSpell(const TrapWalk& walk, const std::vector<Segment>& way);
// Whether the trap comes near `way` at all.
bool TrapCrosses(const TrapWalk& walk, const std::vector<Segment>& way);

// How long after `seconds` the trap next comes onto `way`: 0 while it is on it; the whole cycle
// when it never does.
double SecondsUntilOnWay(const TrapWalk& walk, const std::vector<Segment>& way, double seconds);

}  // namespace game::puzzle
