/*
 * Rebuilds the picture of the edited level as a fresh tree of scene objects whenever the session's
 * revision or selection counter moves. Update compares both counters with those of the last
 * drawing; Redraw destroys the old root, makes a new one and hands a Painter to the functions for
 * the field, the snakes, and the traps and walls, then draws the waiting arrows. What covers what
 * is decided by the sorting orders passed along, not by the order of the calls.
 */
#include "game/level_editor/editor_board_view.h"

#include <algorithm>
#include <vector>

#include "engine/core/engine.h"
#include "engine/mesh/renderer.h"
#include "engine/render/line_renderer.h"
#include "engine/render/primitives.h"
#include "game/editor/part_picking.h"
#include "game/level_editor/editor_session.h"
#include "game/puzzle/body_layout.h"
#include "game/puzzle/path_line.h"
#include "game/scenes/ui_kit.h"

namespace game {
namespace {

using editor::Part;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

constexpr Vec4 kPointColor{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Vec4 kPointEdge{0.30f, 0.22f, 0.40f, 1.0f};
constexpr Vec4 kSelectedEdge{0.15f, 0.45f, 0.95f, 1.0f};
constexpr Vec4 kMisfit{0.90f, 0.15f, 0.20f, 0.55f};
constexpr Vec4 kArrow{0.80f, 0.10f, 0.35f, 1.0f};
constexpr Vec4 kTrapColor{0.96f, 0.45f, 0.42f, 1.0f};
constexpr Vec4 kRoute{0.93f, 0.58f, 0.16f, 1.0f};
constexpr Vec4 kWall{0.47f, 0.40f, 0.56f, 1.0f};
constexpr int kPathSamples = 24;  // per span of a path

// Board coordinates are flat: their y becomes the world's z, and the world's y is the height above
// the board.
Vec3 OnBoard(Vec2 p, float lift = 0.0f) {
    return {p.x, lift, p.y};
}

// Scales the colour only; alpha stays, so a darkened colour is no more see-through than its
// source.
Vec4 Darker(Vec4 c, float by) {
    return {c.x * by, c.y * by, c.z * by, c.w};
}

// Makes each shape a child of the root it was given, which is why destroying that root clears a
// whole drawing. It holds plain references, so it must not outlive the engine or the root; Redraw
// keeps one for a single pass.
class Painter {
  public:
    Painter(engine::Engine& e, engine::SceneObject& root) : e_(e), root_(root) {}

    void Line(const std::vector<Vec2>& points, float width, Vec4 color, int order) {
        if (points.size() < 2) {
            return;
        }
        engine::SceneObject* o = e_.CreateObject("line", &root_.transform());
        auto* line = o->AddComponent<engine::LineRenderer>();
        line->width = width;
        line->color = color;
        line->sortingOrder = order;
        std::vector<Vec3> at;
        at.reserve(points.size());
        for (const Vec2 p : points) {
            at.push_back(OnBoard(p));
        }
        line->SetPositions(at);
    }

    void Disc(Vec2 at, float radius, Vec4 color, int order) {
        engine::SceneObject* o = e_.CreateObject("disc", &root_.transform());
        o->transform().SetPosition(OnBoard(at));
        // The shared mesh has radius 1, so the scale is the radius itself; the small y flattens it
        // onto the board.
        o->transform().SetLocalScale(Vec3{radius, 0.02f, radius});
        auto* look = o->AddComponent<engine::MeshRenderer>();
        look->mesh = UnitDisc();
        look->material().shading = engine::Shading::Unlit;
        look->material().color = color;
        look->sortingOrder = order;
    }

    // A point handle: a white dot with an edge on the selection, a small dark dot elsewhere.
    void Handle(Vec2 at, bool selected, bool picked) {
        if (!selected && !picked) {
            Disc(at, 0.12f, kPointEdge, EditorBoardView::kOverlayOrder);
            return;
        }
        // The edge is a larger disc one order below the white one: a picked point is 0.34 with its
        // edge out to 0.41, its siblings 0.24 and 0.31.
        const float r = picked ? 0.34f : 0.24f;
        Disc(at, r + 0.07f, kSelectedEdge, EditorBoardView::kOverlayOrder);
        Disc(at, r, kPointColor, EditorBoardView::kOverlayOrder + 1);
    }

    void Box(Vec2 centre, Vec2 size, Vec4 color, int order) {
        engine::SceneObject* o = e_.CreateObject("box", &root_.transform());
        o->transform().SetPosition(OnBoard(centre));
        auto* look = o->AddComponent<engine::MeshRenderer>();
        look->mesh = engine::MakePlane(size.x, size.y);
        look->material().shading = engine::Shading::Unlit;
        look->material().color = color;
        look->sortingOrder = order;
    }

    // Between two numbered middles, leaving the numbers clear; shifted to its own right, so
    // the two arrows of snakes that wait for each other run side by side.
    void Arrow(Vec2 from, Vec2 to) {
        const Vec2 along = to - from;
        const float length = glm::length(along);
        // The ends are cut back by 0.7 each, 1.4 together, so at 1.6 a shaft of 0.2 is left. Much
        // shorter and the tail would pass the tip; the check also keeps a length of zero out of
        // the division below.
        if (length < 1.6f) {
            return;
        }
        const Vec2 dir = along / length;
        // For an arrow along (1, 0) this is (0, -1), and for the one coming back it is (0, 1).
        // Shifted by 0.3 each, the two run 0.6 apart.
        const Vec2 right{dir.y, -dir.x};
        const Vec2 tail = from + dir * 0.7f + right * 0.3f;
        const Vec2 tip = to - dir * 0.7f + right * 0.3f;
        Line({tail, tip}, 0.16f, kArrow, EditorBoardView::kOverlayOrder - 1);
        // The head is one bent line through the tip, its two barbs ending 0.6 behind it and 0.4 to
        // either side.
        Line({tip - dir * 0.6f + right * 0.4f, tip, tip - dir * 0.6f - right * 0.4f}, 0.16f, kArrow,
             EditorBoardView::kOverlayOrder - 1);
    }

  private:
    static std::shared_ptr<engine::Mesh> UnitDisc() {
        // Built on first use and shared by the discs of every drawing, since only their scale and
        // material differ.
        static const std::shared_ptr<engine::Mesh> disc = engine::MakeCapsule(1.0f, 0.0f, 24, 6);
        return disc;
    }

    engine::Engine& e_;
    engine::SceneObject& root_;
};

std::vector<Vec2> Sampled(const content::PathRecord& path) {
    const puzzle::PathLine line(path);
    // A path of 4 points has 3 spans and gets 72 steps, so 73 points with both ends included. The
    // minimum of 2 keeps the division below from being by zero when there is a single point.
    const int samples = std::max(2, (line.pointCount() - 1) * kPathSamples);
    std::vector<Vec2> points;
    points.reserve(static_cast<std::size_t>(samples) + 1);
    for (int i = 0; i <= samples; ++i) {
        points.push_back(line.AtPercent(static_cast<double>(i) / samples));
    }
    return points;
}

void DrawSnakes(Painter& paint, EditorSession& session, const editor::LevelVerdict& verdict) {
    const content::LevelRecord& level = session.level();
    const Part owner = editor::Owner(session.selection);
    for (std::size_t s = 0; s < level.snakes.size(); ++s) {
        const content::SnakeRecord& snake = level.snakes[s];
        const int index = static_cast<int>(s);
        // Ten orders for each priority leave room for a snake's layers: path at -3, halo at -2,
        // body at 0, head at +1. Priority 2 thus uses 17 to 21 and priority 3 uses 27 to 31, so
        // neighbours never interleave. The clamp keeps the product within ten million, inside an
        // int and well below kOverlayOrder.
        const int order = std::clamp(snake.priority, -1'000'000, 1'000'000) * 10;
        paint.Line(Sampled(snake.path), 0.1f, Darker(snake.color, 0.7f), order - 3);
        const bool selected = owner == Part::Snake(index);
        for (std::size_t p = 0; p < snake.path.points.size(); ++p) {
            paint.Handle(snake.path.points[p], selected,
                         session.selection == Part::SnakePoint(index, static_cast<int>(p)));
        }
    }
    // Paths and handles above come from the level's records alone, so a level that could not be
    // laid out can still be seen and mended by its points.
    if (!verdict.board) {
        return;
    }
    for (int b = 0; b < verdict.board->size(); ++b) {
        const puzzle::BoardSnake& body = verdict.board->snake(b);
        const content::SnakeRecord& snake =
            level.snakes[static_cast<std::size_t>(body.recordIndex)];
        const int order = std::clamp(snake.priority, -1'000'000, 1'000'000) * 10;
        std::vector<Vec2> spine;
        for (const puzzle::Circle& c : body.body) {
            spine.push_back(c.centre);
        }
        const bool selected = owner == Part::Snake(body.recordIndex);
        // The misfit halo takes the place of the selection's, so a selected misfit shows red and
        // is told apart by its handles.
        if (editor::MisfitOf(verdict, body.recordIndex)) {
            paint.Line(spine, 1.3f, kMisfit, order - 2);
        } else if (selected) {
            paint.Line(spine, 1.05f, kSelectedEdge, order - 2);
        }
        paint.Line(spine, 2.0f * puzzle::kBoneRadius, snake.color, order);
        // The last circle of the body is drawn as the head.
        if (!spine.empty()) {
            paint.Disc(spine.back(), puzzle::kHeadRadius, Darker(snake.color, 0.8f), order + 1);
        }
    }
}

// The level's field as the game draws it, so a small board reads as small here too.
void DrawField(Painter& paint, const content::BoardRecord& board) {
    paint.Box(board.center, board.size, ui::palette::kField, -80);
    const Vec2 half = board.size * 0.5f;
    const Vec2 c = board.center;
    // The first corner is repeated at the end to close the frame.
    paint.Line({c + Vec2{-half.x, -half.y}, c + Vec2{half.x, -half.y}, c + Vec2{half.x, half.y},
                c + Vec2{-half.x, half.y}, c + Vec2{-half.x, -half.y}},
               0.08f, ui::palette::kFieldFrame, -79);
}

void DrawTrapsAndWalls(Painter& paint, const EditorSession& session) {
    const content::LevelRecord& level = session.level();
    const Part owner = editor::Owner(session.selection);
    for (std::size_t t = 0; t < level.traps.size(); ++t) {
        const content::TrapRecord& trap = level.traps[t];
        const int index = static_cast<int>(t);
        // Route, trap and handles take rising orders, so a handle on the trap's starting point
        // stays visible over its disc.
        paint.Line(trap.route, 0.14f, kRoute, EditorBoardView::kOverlayOrder - 3);
        paint.Disc(trap.route.front(), puzzle::kTrapRadius, kTrapColor,
                   EditorBoardView::kOverlayOrder - 2);
        const bool selected = owner == Part::Trap(index);
        for (std::size_t p = 0; p < trap.route.size(); ++p) {
            paint.Handle(trap.route[p], selected,
                         session.selection == Part::TrapPoint(index, static_cast<int>(p)));
        }
    }
    for (std::size_t w = 0; w < level.walls.size(); ++w) {
        const content::WallRecord& wall = level.walls[w];
        if (owner == Part::Wall(static_cast<int>(w))) {
            // A box 0.24 larger in both directions and one order lower shows as a rim 0.12 wide.
            paint.Box(wall.center, wall.size + Vec2{0.24f}, kSelectedEdge, -51);
        }
        paint.Box(wall.center, wall.size, kWall, -50);
    }
}

}  // namespace

void EditorBoardView::Update() {
    if (!session) {
        return;
    }
    // The counters start at the largest value, and drawing_ is tested as well, so the picture is
    // also made again if its root has gone.
    if (drawnRevision_ == session->edit().revision() &&
        drawnSelection_ == session->selectionChanges() && drawing_) {
        return;
    }
    Redraw();
}

void EditorBoardView::Redraw() {
    if (engine::SceneObject* old = drawing_.get()) {
        engine().Destroy(old);
    }
    engine::SceneObject* root = engine().CreateObject("EditorDrawing", &transform());
    drawing_ = root->ref();
    // Noted here so that the next Update finds the counters equal and leaves the drawing alone.
    drawnRevision_ = session->edit().revision();
    drawnSelection_ = session->selectionChanges();
    const editor::LevelVerdict& verdict = session->verdict();
    Painter paint(engine(), *root);
    DrawField(paint, session->level().board);
    DrawSnakes(paint, *session, verdict);
    DrawTrapsAndWalls(paint, *session);
    for (const editor::WaitArrow& arrow : verdict.arrows) {
        paint.Arrow(arrow.tail, arrow.tip);
    }
}

}  // namespace game
