#pragma once

#include <optional>
#include <vector>

#include "game/content/level_content.h"
#include "game/puzzle/layout_rules.h"
#include "game/puzzle/seeded_random.h"

namespace game::puzzle {

// A fair trap keeps off every way it crosses for this long in each cycle: the way shows safe
// for the last part of the spell that is long enough for a snake to get past.
inline constexpr double kFairClearSeconds = 2.5;

// A trap's jaws come onto a way this far ahead of the head or further. A leaving head covers 20
// units a second or more and the trap needs about a third of a second of its glide to get out of
// reach, so a tap the moment its jaws leave the way must not meet them nearer. (Levels whose
// traps met ways 5.8 to 6.5 units ahead caught a snake tapped so.)
inline constexpr float kTrapMeetsAhead = 7.5f;

// A trap that walks out onto one snake's way and back, on the board, off every body and wall,
// well clear of every other way, and off the way it crosses for kFairClearSeconds of each cycle.
// Nothing when none fits.
std::optional<content::TrapRecord> PlaceFairTrap(const std::vector<Piece>& pieces,
                                                 const content::BoardRecord& board,
                                                 const std::vector<content::WallRecord>& walls,
                                                 SeededRandom& random);

// Whether `trap` keeps every way it comes near clear for kFairClearSeconds of each cycle.
bool TrapFair(const content::TrapRecord& trap, const std::vector<Piece>& pieces);

}  // namespace game::puzzle
