/*
 * Makes the wall blocks for a chosen silhouette, sized and placed from random draws and snapped to
 * the grid. The draws come from the caller's generator in a fixed order, so the same generator
 * state and board give the same walls.
 */
#include "game/puzzle/board_outline.h"

#include <cmath>

namespace game::puzzle {
namespace {

using content::WallRecord;
using engine::Vec2;

// Walls sit on a half-unit grid, so level files stay short and read plainly.
float Snap(float value) {
    // 3.3 doubles to 6.6, rounds to 7 and gives 3.5.
    return std::round(value * 2.0f) / 2.0f;
}

WallRecord Block(Vec2 centre, Vec2 size) {
    return WallRecord{{Snap(centre.x), Snap(centre.y)}, {Snap(size.x), Snap(size.y)}};
}

}  // namespace

std::vector<WallRecord> SilhouetteWalls(const content::BoardRecord& board, Silhouette silhouette,
                                        SeededRandom& random) {
    const Vec2 half = board.size * 0.5f;
    const Vec2 c = board.center;
    // Drawn even for silhouettes that do not use it; moving it would shift the draws that follow.
    const float flip = random.Chance(0.5) ? 1.0f : -1.0f;
    std::vector<WallRecord> walls;
    switch (silhouette) {
        case Silhouette::Open:
            break;
        case Silhouette::Corners: {
            const Vec2 size{board.size.x * random.Range(0.26f, 0.34f),
                            board.size.y * random.Range(0.18f, 0.24f)};
            // The blocks fill opposite corners and `flip` picks the diagonal. On a 10 by 20 board
            // centred on 0, blocks of 3 by 4 stand at (3.5, 8) and (-3.5, -8).
            for (const float s : {1.0f, -1.0f}) {
                const Vec2 at{c.x + s * flip * (half.x - size.x / 2.0f),
                              c.y + s * (half.y - size.y / 2.0f)};
                walls.push_back(Block(at, size));
            }
            break;
        }
        case Silhouette::Notch: {
            const Vec2 size{board.size.x * random.Range(0.3f, 0.4f), random.Range(1.5f, 2.5f)};
            walls.push_back(Block({c.x + flip * (half.x - size.x / 2.0f),
                                   c.y + random.Range(-0.25f, 0.25f) * board.size.y},
                                  size));
            break;
        }
        case Silhouette::Pillar: {
            const Vec2 size{random.Range(2.0f, 3.0f), random.Range(2.0f, 3.5f)};
            walls.push_back(
                Block(c + Vec2{random.Range(-1.5f, 1.5f), random.Range(-2.0f, 2.0f)}, size));
            break;
        }
        case Silhouette::Waist: {
            const Vec2 size{board.size.x * random.Range(0.2f, 0.26f), random.Range(1.5f, 2.0f)};
            const float y = c.y + random.Range(-0.2f, 0.2f) * board.size.y;
            // Both sides share one height, leaving a gap of 48 to 60 percent of the width before
            // snapping.
            for (const float s : {1.0f, -1.0f}) {
                walls.push_back(Block({c.x + s * (half.x - size.x / 2.0f), y}, size));
            }
            break;
        }
    }
    return walls;
}

}  // namespace game::puzzle
