/*
 * Follows a snake's way out segment by segment and names what it meets first, with the spot and
 * the distance travelled. Obstacles and WalledIn decide which snakes and walls count, and the
 * caller supplies the traps; the code here only measures where each is entered. Nearest keeps one
 * best hit per segment, and the first segment with a hit ends the search, so the segments must
 * come in the order the snake travels them.
 */
#include "game/puzzle/way_block.h"

#include "game/puzzle/rules.h"

namespace game::puzzle {
namespace {

// The nearest entry along `segment` into any of `shapes`, kept in `best` with its kind and index.
template <class Shape>
void Nearest(const Segment& segment, std::span<const Shape> shapes, WayBlock::Kind kind, int index,
             std::optional<std::pair<float, WayBlock>>& best) {
    for (const Shape& shape : shapes) {
        const std::optional<float> t = RayEntry(segment, shape);
        // The strict comparison keeps the earlier candidate on a tie, so within a segment a snake
        // wins over a wall and a wall over a trap, following the order of the calls below.
        if (t && (!best || *t < best->first)) {
            WayBlock block;
            block.kind = kind;
            block.index = index;
            best = std::make_pair(*t, block);
        }
    }
}

}  // namespace

std::optional<WayBlock> FirstInWay(const Board& board, const Position& position, int snake,
                                   std::span<const Circle> trapsNow) {
    const std::vector<Segment>& way = position.Lie(board, snake).way;
    const SnakeSet obstacles = Obstacles(board, position, snake);
    const bool walledIn = WalledIn(board, position, snake);
    float travelled = 0.0f;
    for (const Segment& segment : way) {
        std::optional<std::pair<float, WayBlock>> best;
        for (const int other : obstacles) {
            const std::vector<Circle>& body = position.Lie(board, other).body;
            Nearest<Circle>(segment, body, WayBlock::Kind::Snake, other, best);
        }
        if (walledIn) {
            const std::vector<Box>& walls = board.walls();
            for (std::size_t w = 0; w < walls.size(); ++w) {
                // A span of one wall lets the hit carry that wall's own index; passing them all at
                // once would give them all the same number.
                Nearest<Box>(segment, std::span<const Box>(&walls[w], 1), WayBlock::Kind::Wall,
                             static_cast<int>(w), best);
            }
        }
        for (std::size_t t = 0; t < trapsNow.size(); ++t) {
            Nearest<Circle>(segment, trapsNow.subspan(t, 1), WayBlock::Kind::Trap,
                            static_cast<int>(t), best);
        }
        const float length = glm::length(segment.to - segment.from);
        if (best) {
            WayBlock block = best->second;
            // A zero-length segment gets a zero direction instead of dividing by zero.
            const engine::Vec2 unit =
                length > 0.0f ? (segment.to - segment.from) / length : engine::Vec2{0.0f};
            block.at = segment.from + unit * best->first;
            // With 3.0 of earlier segments behind it and an entry 0.5 into this one, the block
            // lies 3.5 along the way.
            block.along = travelled + best->first;
            return block;
        }
        travelled += length;
    }
    return std::nullopt;
}

const char* WayBlockKindName(WayBlock::Kind kind) {
    switch (kind) {
        case WayBlock::Kind::Snake:
            return "snake";
        case WayBlock::Kind::Wall:
            return "wall";
        case WayBlock::Kind::Trap:
            return "trap";
    }
    return "snake";
}

}  // namespace game::puzzle
