#include "bench/support/crowded_level.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <string>
#include <utility>

#include "game/content/level_loader.h"
#include "game/content/level_writer.h"

namespace bench {
namespace {

// By the game's own writer, which the loader reads back to the same record.
std::string LevelFile(Snakes snakes) {
    game::content::LevelRecord level;
    level.snakes = std::move(snakes);
    return game::content::LevelToJson(level).dump();
}

}  // namespace

// A crowded board of `count` snakes of length 5 on gently waving paths, one to three rows of
// them across the board as the camera frames it. Snakes lie in pairs whose bodies overlap all
// along (contacts on every bone) and whose priorities differ (a tangle); the pairs lie apart, so
// a look-ahead ray meets nothing and the snakes can keep sliding. Past 60 snakes the three rows
// go on to the right as far as they need, beyond the camera's view, with the pairs as far apart
// as at 60.
Snakes CrowdedLevel(int count) {
    const int rows = count <= 30 ? 2 : 3;
    const int pairs = (count + 2 * rows - 1) / (2 * rows);
    const float pairSpacing = 17.0f / static_cast<float>(std::min(pairs, 10));
    const float rowHeight = 32.0f / static_cast<float>(rows);
    Snakes snakes;
    for (int i = 0; i < count; ++i) {
        const int column = i % (2 * pairs);
        const int row = i / (2 * pairs);
        const float x = -8.5f + pairSpacing * (static_cast<float>(column / 2) + 0.5f) +
                        (column % 2 ? 0.375f : -0.375f);
        const float z0 = -16.0f + rowHeight * static_cast<float>(row) + 0.5f;
        game::content::SnakeRecord snake;
        snake.length = 5;
        snake.priority = column % 2;
        snake.canTangle = true;
        snake.color = {0.3f + 0.02f * static_cast<float>(column % 30), 0.5f, 0.8f, 1.0f};
        for (float z = z0; z <= z0 + rowHeight - 1.0f; z += 1.5f) {
            snake.path.points.push_back({x + 0.3f * std::sin(0.5f * z), z});
        }
        snakes.push_back(snake);
    }
    return snakes;
}

CrowdedCatalogue::CrowdedCatalogue(int snakes)
    : folder(std::filesystem::temp_directory_path() /
             ("knotted-bench-" + std::to_string(snakes) + "-" +
              std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()))) {
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "level001.json") << LevelFile(CrowdedLevel(snakes));
    std::ofstream(folder / "boss01.json") << LevelFile(CrowdedLevel(2));
    std::ofstream(folder / game::content::kCatalogueFile)
        << game::content::CatalogueFileText({"level001.json"}, {"boss01.json"});
}

CrowdedCatalogue::~CrowdedCatalogue() {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}

}  // namespace bench
