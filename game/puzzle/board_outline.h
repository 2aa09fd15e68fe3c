#pragma once

#include <vector>

#include "game/content/level_content.h"
#include "game/puzzle/difficulty_curve.h"
#include "game/puzzle/seeded_random.h"

namespace game::puzzle {

// The walls that give `board` its outline: blocks standing inside the field at its edges or in
// its middle. Snakes are laid around them afterwards, their ways out threading past.
std::vector<content::WallRecord> SilhouetteWalls(const content::BoardRecord& board,
                                                 Silhouette silhouette, SeededRandom& random);

}  // namespace game::puzzle
