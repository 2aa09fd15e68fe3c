/*
 * Turns a click into the part of the level it takes hold of. PartAt tries its candidates in stages
 * and returns at the first that yields one, so a point within reach beats a body and a body beats
 * a wall. Points compete by distance, bodies by priority, walls by their place in the level.
 * Nothing is kept between calls.
 */
#include "game/editor/part_picking.h"

#include <limits>
#include <vector>

namespace game::editor {
namespace {

using engine::Vec2;

struct Hit {
    Part part;
    float distance = 0.0f;
};

// The nearest point of `owner` (a snake's path or a trap's route) within `reach` of `at`.
std::optional<Hit> PointOf(const content::LevelRecord& level, Part owner, Vec2 at, float reach) {
    // Stays null for a wall, the level or an index out of range; the loop then makes no pass and
    // the result is empty.
    const std::vector<Vec2>* points = nullptr;
    if (owner.kind == Part::Kind::Snake && owner.item >= 0 &&
        static_cast<std::size_t>(owner.item) < level.snakes.size()) {
        points = &level.snakes[static_cast<std::size_t>(owner.item)].path.points;
    } else if (owner.kind == Part::Kind::Trap && owner.item >= 0 &&
               static_cast<std::size_t>(owner.item) < level.traps.size()) {
        points = &level.traps[static_cast<std::size_t>(owner.item)].route;
    }
    std::optional<Hit> best;
    for (std::size_t i = 0; points && i < points->size(); ++i) {
        const float d = glm::length((*points)[i] - at);
        if (d <= reach && (!best || d < best->distance)) {
            const int index = static_cast<int>(i);
            best = Hit{owner.kind == Part::Kind::Snake ? Part::SnakePoint(owner.item, index)
                                                       : Part::TrapPoint(owner.item, index),
                       d};
        }
    }
    return best;
}

void Nearer(std::optional<Hit>& best, const std::optional<Hit>& hit) {
    if (hit && (!best || hit->distance < best->distance)) {
        best = hit;
    }
}

std::optional<Part> BodyAt(const content::LevelRecord& level, const puzzle::Board& board, Vec2 at,
                           float reach) {
    std::optional<Part> best;
    int bestPriority = std::numeric_limits<int>::min();
    for (int s = 0; s < board.size(); ++s) {
        const puzzle::BoardSnake& snake = board.snake(s);
        const int priority = level.snakes[static_cast<std::size_t>(snake.recordIndex)].priority;
        // On equal priority the earlier snake on the board stays: with priorities 2, 5, 5 all
        // under the click, the second is returned.
        if (best && priority <= bestPriority) {
            continue;
        }
        for (const puzzle::Circle& c : snake.body) {
            if (glm::length(c.centre - at) <= c.radius + reach) {
                best = Part::Snake(snake.recordIndex);
                bestPriority = priority;
                break;
            }
        }
    }
    return best;
}

// Tests the wall's box grown by reach on each side: a width of 2 and a reach of 0.3 accept clicks
// up to 1.3 from the centre along x.
bool InsideWall(const content::WallRecord& wall, Vec2 at, float reach) {
    const Vec2 d = glm::abs(at - wall.center);
    return d.x <= wall.size.x * 0.5f + reach && d.y <= wall.size.y * 0.5f + reach;
}

}  // namespace

Part Owner(Part part) {
    switch (part.kind) {
        case Part::Kind::SnakePoint:
            return Part::Snake(part.item);
        case Part::Kind::TrapPoint:
            return Part::Trap(part.item);
        default:
            return part;
    }
}

std::optional<Part> PartAt(const content::LevelRecord& level, const puzzle::Board* board,
                           Part selection, Vec2 at, float reach) {
    // Owner turns a selected point into its snake or trap, so the point's siblings are tried too,
    // even where another part's point lies nearer.
    if (auto own = PointOf(level, Owner(selection), at, reach)) {
        return own->part;
    }
    std::optional<Hit> nearest;
    for (std::size_t s = 0; s < level.snakes.size(); ++s) {
        Nearer(nearest, PointOf(level, Part::Snake(static_cast<int>(s)), at, reach));
    }
    for (std::size_t t = 0; t < level.traps.size(); ++t) {
        Nearer(nearest, PointOf(level, Part::Trap(static_cast<int>(t)), at, reach));
    }
    if (nearest) {
        return nearest->part;
    }
    // BodyAt indexes the level's records through the board, so a layout with a different number of
    // snakes is not used.
    if (board && static_cast<std::size_t>(board->size()) == level.snakes.size()) {
        if (auto body = BodyAt(level, *board, at, reach)) {
            return body;
        }
    }
    // Runs backwards, so the later of two overlapping walls wins.
    for (std::size_t w = level.walls.size(); w-- > 0;) {
        if (InsideWall(level.walls[w], at, reach)) {
            return Part::Wall(static_cast<int>(w));
        }
    }
    return std::nullopt;
}

}  // namespace game::editor
