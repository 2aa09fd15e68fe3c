#pragma once

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "game/content/level_content.h"
#include "game/puzzle/board.h"
#include "game/puzzle/body_layout.h"
#include "game/puzzle/body_line.h"

namespace game::puzzle {

// The rules every generated level keeps so that a player never has to guess: bodies inside the
// board, touching bodies on different priorities crossing at a readable angle, bodies that do not
// touch at least a body's width apart, no way out grazing a body, touching snakes in different
// colours, traps off every body and across at least one way out, walls off every body and way.

inline constexpr float kTouchDepth = 0.12f;    // touching colliders overlap at least this much
inline constexpr float kApart = 1.3f;          // centre lines of bodies that do not touch
inline constexpr float kWayMiss = 0.5f;        // a way out that misses a body misses it by this
inline constexpr float kCrossCosine = 0.75f;   // touching bodies cross at 41 degrees or more
inline constexpr float kCrossNear = 0.9f;      // where the crossing angle is judged
inline constexpr float kTrapClear = 0.3f;      // room between a trap's jaws and any body
inline constexpr float kWallBodyClear = 0.5f;  // room between a wall and a body's colliders
inline constexpr float kWallWayClear = 0.6f;   // and between a wall and a way out's line

// Where the centre lines of bodies may lie on a board: a body's radius in from its edges. The
// default is the whole field (the default board), below the top bar and above the banner.
struct BoardArea {
    float halfWidth = 8.2f;
    float bottom = -10.6f;
    float top = 9.4f;

    static BoardArea Of(const content::BoardRecord& board) {
        return {board.size.x * 0.5f - kBoneRadius,
                board.center.y - board.size.y * 0.5f + kBoneRadius,
                board.center.y + board.size.y * 0.5f - kBoneRadius};
    }
};

// An axis-aligned extent, for skipping pairs that lie far apart.
struct Extent {
    engine::Vec2 lo{std::numeric_limits<float>::max()};
    engine::Vec2 hi{std::numeric_limits<float>::lowest()};

    void Add(engine::Vec2 p) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    bool Near(const Extent& o, float margin) const {
        return lo.x - margin <= o.hi.x && o.lo.x - margin <= hi.x && lo.y - margin <= o.hi.y &&
               o.lo.y - margin <= hi.y;
    }
};

// One snake with what the rules need of it: its colliders and way out as the model lays them
// out, and its centre line for how it reads.
struct Piece {
    content::SnakeRecord record;
    double rank = 0.0;  // priority while placing: new snakes slot in between
    BoardSnake snake;
    BodyLine line;
    Extent bodyBox;
    Extent wayBox;
};

// Nothing for a record without a body or a way out.
std::optional<Piece> MakePiece(content::SnakeRecord record);

struct BodyRelation {
    bool near = false;
    // Deepest collider overlap (negative), or the gap where it is under half a unit.
    float touch = std::numeric_limits<float>::max();
    float centre = std::numeric_limits<float>::max();  // closest approach of the centre lines
    float parallel = 0.0f;  // the largest |cos| between the lines where they come close
};

BodyRelation RelateBodies(const Piece& a, const Piece& b);
inline bool Touching(const BodyRelation& r) {
    return r.touch < 0.0f;
}
// Why two bodies would confuse a player, or nullptr.
const char* BodyFault(const BodyRelation& r);

// How `way`'s way out passes `balls`' colliders: below zero it runs into them.
float WayMargin(const Piece& way, const Piece& balls);
// A way that neither clearly meets nor clearly misses a body.
bool WayAmbiguous(float margin);

// The centre line lies inside the board, a body's radius in from its edge.
bool InsideBoard(const Piece& p, const content::BoardRecord& board);
// The way out reaches past the visible board (19.2 units across, 34 deep on a tall screen).
bool LeavesBoard(const Piece& p);

// A route's legs, one point standing for a leg of no length.
std::vector<Segment> Legs(const std::vector<engine::Vec2>& route);
// Distance from `p` to the wall's rectangle, 0 inside it.
float PointToWall(engine::Vec2 p, const content::WallRecord& wall);

bool BodyClearOfWall(const Piece& p, const content::WallRecord& wall);
bool WayClearOfWall(const Piece& p, const content::WallRecord& wall);
bool TrapClearOfBodies(const std::vector<engine::Vec2>& route, const std::vector<Piece>& pieces);
// Distance from the trap's walk to a snake's way out.
float RouteToWay(const std::vector<engine::Vec2>& route, const Piece& p);

// Every rule two of `pieces` break together, named by their index.
void FindFaults(const std::vector<Piece>& pieces, std::vector<std::string>& faults);

// Findings of the layout rules on one level; empty when it keeps them all.
struct LayoutReport {
    std::vector<std::string> faults;

    bool ok() const { return faults.empty(); }
};

LayoutReport CheckLayout(const content::LevelRecord& level);

}  // namespace game::puzzle
