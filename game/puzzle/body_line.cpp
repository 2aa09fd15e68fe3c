/*
 * Samples the stretch of path a snake's body covers at even distances, then derives a heading for
 * each sample from its neighbours.
 */
#include "game/puzzle/body_line.h"

#include <algorithm>
#include <cmath>

#include "game/puzzle/body_layout.h"
#include "game/puzzle/path_line.h"

namespace game::puzzle {

BodyLine SampleBodyLine(const content::SnakeRecord& snake, float step) {
    BodyLine line;
    const PathLine path(snake.path);
    const double pathLength = path.length();
    // Returns an empty line when there is nothing to sample; the negated comparisons also turn
    // away NaN.
    if (path.pointCount() < 2 || !(pathLength > 0.0) || !(step > 0.0f)) {
        return line;
    }
    // The head is the last follower; the tail tip the first, at the path's start.
    line.length =
        std::min(static_cast<float>(pathLength),
                 kBoneSpacing * static_cast<float>(FollowerCount(std::max(0, snake.length)) - 2));
    // Rounding up keeps the gaps from exceeding `step`: 5.6 units at 0.2 give 28 gaps and 29
    // points.
    const int samples = std::max(1, static_cast<int>(std::ceil(line.length / step)));
    for (int i = 0; i <= samples; ++i) {
        const double d = line.length * static_cast<double>(i) / samples;
        line.points.push_back(path.AtPercent(d / pathLength));
    }
    for (int i = 0; i <= samples; ++i) {
        // Inner samples look from the previous point to the next; the two ends use their single
        // neighbour. Points that coincide have no direction and get straight up.
        const engine::Vec2 a = line.points[static_cast<std::size_t>(std::max(0, i - 1))];
        const engine::Vec2 b = line.points[static_cast<std::size_t>(std::min(samples, i + 1))];
        const float len = glm::length(b - a);
        line.headings.push_back(len > 1e-6f ? (b - a) / len : engine::Vec2{0.0f, 1.0f});
    }
    return line;
}

}  // namespace game::puzzle
