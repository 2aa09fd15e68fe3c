#include "bench/game/crowded_level.h"

#include <cmath>

namespace bench {

// A crowded board of `count` snakes of length 5 on gently waving paths, one to three rows of
// them. Snakes lie in pairs whose bodies overlap all along (contacts on every bone) and whose
// priorities differ (a tangle); the pairs lie apart, so a look-ahead ray meets nothing and the
// snakes can keep sliding.
Snakes CrowdedLevel(int count) {
    const int rows = count <= 30 ? 2 : 3;
    const int pairs = (count + 2 * rows - 1) / (2 * rows);
    const float pairSpacing = 17.0f / static_cast<float>(pairs);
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
        snake.color = {0.3f + 0.02f * static_cast<float>(column), 0.5f, 0.8f, 1.0f};
        for (float z = z0; z <= z0 + rowHeight - 1.0f; z += 1.5f) {
            snake.path.points.push_back({x + 0.3f * std::sin(0.5f * z), z});
        }
        snakes.push_back(snake);
    }
    return snakes;
}

}  // namespace bench
