/*
 * Turns a level record into scene objects under one parent. Paths come first, then traps, and the
 * glows last, because each glow keeps a reference to a trap that must already exist. The ways and
 * their crossings come from a puzzle::Board built from the same record, whose recordIndex leads
 * back to the snake's colour. The caller gets references and plain values, while the objects
 * themselves hang in the scene.
 */
#include "game/snakes/level_pieces.h"

#include <string>

#include "engine/render/line_renderer.h"
#include "engine/spline/path_spline.h"
#include "game/content/level_loader.h"
#include "game/puzzle/board.h"
#include "game/puzzle/body_layout.h"
#include "game/puzzle/trap_schedule.h"
#include "game/snakes/trap.h"
#include "game/snakes/trap_template.h"
#include "game/snakes/way_glow.h"

namespace game {
namespace {

// How far along `way` from its start the trap's walk first comes within reach of it.
float AlongToRoute(const std::vector<puzzle::Segment>& way,
                   const std::vector<engine::Vec2>& route) {
    // Walks the way in steps of 0.25 and returns the first sample within reach, so the answer can
    // be up to one step late. A segment of length 0.6 is sampled at 0, 0.25 and 0.5; its end is
    // tested as the start of the segment that follows. If no sample comes within reach, the result
    // is the length of the whole way.
    float along = 0.0f;
    for (const puzzle::Segment& s : way) {
        const float length = glm::length(s.to - s.from);
        for (float d = 0.0f; d <= length; d += 0.25f) {
            // A segment of zero length is still sampled once, at its start, without dividing by
            // zero.
            const engine::Vec2 p = s.from + (s.to - s.from) * (length > 0.0f ? d / length : 0.0f);
            for (std::size_t i = 0; i + 1 < route.size(); ++i) {
                if (puzzle::Distance(puzzle::Segment{p, p}, {route[i], route[i + 1]}) <
                    puzzle::kTrapReach) {
                    return along + d;
                }
            }
        }
        along += length;
    }
    return along;
}

void AddWayGlows(engine::Engine& engine, const content::LevelRecord& level,
                 engine::Transform& parent, LevelPieces& pieces) {
    // When no board can be built, the loop condition fails before board is dereferenced and no
    // glow is added.
    const std::optional<puzzle::Board> board = puzzle::Board::Build(level);
    for (int k = 0; board && k < board->size(); ++k) {
        const puzzle::BoardSnake& snake = board->snake(k);
        for (const int t : board->trapsAcross(k)) {
            // Keeps the trap lookup below within bounds, and skips an empty way, which has no
            // front() to start the line from.
            if (t >= static_cast<int>(pieces.traps.size()) || snake.way.empty()) {
                continue;
            }
            engine::SceneObject* o = engine.CreateObject("WayGlow", &parent);
            auto* line = o->AddComponent<engine::LineRenderer>();
            line->width = 0.34f;
            line->color = level.snakes[static_cast<std::size_t>(snake.recordIndex)].color;
            line->color.w = 0.0f;
            line->sortingOrder = -45;
            // A way of n segments gives n + 1 points: the first start, then the end of each
            // segment. The board's y becomes the scene's z, at height 0.
            std::vector<engine::Vec3> points{
                {snake.way.front().from.x, 0.0f, snake.way.front().from.y}};
            for (const puzzle::Segment& s : snake.way) {
                points.push_back({s.to.x, 0.0f, s.to.y});
            }
            line->SetPositions(points);
            auto* glow = o->AddComponent<WayGlow>();
            glow->way = snake.way;
            glow->trap = pieces.traps[static_cast<std::size_t>(t)];
            glow->recordIndex = snake.recordIndex;
            // The second argument is the body's length from tail tip to head. Snake::Init starts
            // the first two followers both at percent 0, so ten followers span eight spacings,
            // hence the - 2.
            glow->lead = WayGlowLead(
                AlongToRoute(snake.way, level.traps[static_cast<std::size_t>(t)].route),
                puzzle::kBoneSpacing * static_cast<float>(puzzle::FollowerCount(snake.length) - 2));
            pieces.glows.push_back(glow->refAs<WayGlow>());
        }
    }
}

}  // namespace

SnakeProperties BuildSnakePiece(engine::Engine& engine, const content::SnakeRecord& snake,
                                int index, engine::Transform& parent) {
    engine::SceneObject* o = engine.CreateObject("Path " + std::to_string(index), &parent);
    auto* path = o->AddComponent<engine::PathSpline>();
    path->SetType(snake.path.type);
    // The record's points are handed over as world positions, not as offsets from the parent.
    path->SetPoints(content::PathPoints(snake.path), engine::Space::World);
    SnakeProperties properties;
    properties.path = path->refAs<engine::PathSpline>();
    properties.color = snake.color;
    properties.length = snake.length;
    properties.priority = snake.priority;
    properties.minIndexForExit = snake.minIndexForExit;
    properties.canTangle = snake.canTangle;
    return properties;
}

LevelPieces BuildLevelPieces(engine::Engine& engine, const content::LevelRecord& level,
                             engine::Transform& parent) {
    LevelPieces pieces;
    for (std::size_t s = 0; s < level.snakes.size(); ++s) {
        pieces.snakes.push_back(
            BuildSnakePiece(engine, level.snakes[s], static_cast<int>(s), parent));
    }
    for (const content::TrapRecord& trap : level.traps) {
        if (Trap* live = CreateTrap(engine, trap, &parent)) {
            pieces.traps.push_back(live->refAs<Trap>());
        }
    }
    // Without traps no way can be crossed, so the board is not built at all.
    if (!level.traps.empty()) {
        AddWayGlows(engine, level, parent, pieces);
    }
    return pieces;
}

}  // namespace game
