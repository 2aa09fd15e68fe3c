#pragma once

#include <filesystem>
#include <vector>

#include "game/content/level_content.h"

namespace bench {

using Snakes = std::vector<game::content::SnakeRecord>;

// A crowded board of `count` snakes of length 5 on gently waving paths, one to three rows of
// them: snakes lie in tangled pairs whose bodies overlap all along, the pairs apart.
Snakes CrowdedLevel(int count);

// A throw-away catalogue in the temporary folder, removed with this object: the crowded level of
// `snakes` snakes first, and a small boss level so the catalogue plays.
struct CrowdedCatalogue {
    explicit CrowdedCatalogue(int snakes);
    ~CrowdedCatalogue();
    CrowdedCatalogue(const CrowdedCatalogue&) = delete;
    CrowdedCatalogue& operator=(const CrowdedCatalogue&) = delete;
    std::filesystem::path folder;
};

}  // namespace bench
