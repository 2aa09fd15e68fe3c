#pragma once

#include <vector>

#include "game/puzzle/layout_rules.h"
#include "game/puzzle/seeded_random.h"

namespace game::puzzle {

// Colours the snakes from the game's palette: snakes lying near each other get different
// colours where the palette allows, and touching ones always do; the colours are spread evenly.
void PaintColours(std::vector<Piece>& pieces, SeededRandom& rng);

}  // namespace game::puzzle
