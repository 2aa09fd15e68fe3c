#pragma once

#include <vector>

#include "game/content/level_content.h"

namespace bench {

using Snakes = std::vector<game::content::SnakeRecord>;

// A crowded board of `count` snakes of length 5 on gently waving paths, one to three rows of
// them: snakes lie in tangled pairs whose bodies overlap all along, the pairs apart.
Snakes CrowdedLevel(int count);

}  // namespace bench
