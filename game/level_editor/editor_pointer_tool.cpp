/*
 * Turns pointer and keyboard input into edits of the session's level. Each Update handles the
 * shortcuts first, then projects the pointer onto the board and treats it as a press, a drag or a
 * release. A press picks a part or adds one, and the grip it takes, held_ with grabOffset_, is
 * what later frames drag until the release clears it.
 */
#include "game/level_editor/editor_pointer_tool.h"

#include <cmath>

#include "engine/core/camera.h"
#include "engine/core/input.h"
#include "game/editor/part_picking.h"
#include "game/level_editor/editor_session.h"

namespace game {
namespace {

using editor::Part;
using engine::Vec2;

// A new point goes on after the last one of the selected snake or trap.
std::optional<Part> NextPoint(const EditorSession& s) {
    // A selected point resolves to its snake or trap here, so the path grows whether the whole or
    // one point is selected. Exists must pass before the item is used as an index below.
    const Part owner = editor::Owner(s.selection);
    if (owner.kind == Part::Kind::Snake && s.edit().Exists(owner)) {
        const auto& points = s.level().snakes[static_cast<std::size_t>(owner.item)].path.points;
        // The index is one past the last point: a path holding points 0 to 2 gets 3.
        return Part::SnakePoint(owner.item, static_cast<int>(points.size()));
    }
    if (owner.kind == Part::Kind::Trap && s.edit().Exists(owner)) {
        const auto& route = s.level().traps[static_cast<std::size_t>(owner.item)].route;
        return Part::TrapPoint(owner.item, static_cast<int>(route.size()));
    }
    return std::nullopt;
}

// The 0 is no real index; Press reads the part actually made from the result of Add.
Part NewPart(EditorSession::Tool tool) {
    switch (tool) {
        case EditorSession::Tool::Traps:
            return Part::Trap(0);
        case EditorSession::Tool::Walls:
            return Part::Wall(0);
        case EditorSession::Tool::Snakes:
            break;
    }
    return Part::Snake(0);
}

}  // namespace

std::optional<Vec2> BoardPointAt(Vec2 screenPoint) {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        return std::nullopt;
    }
    // Solves origin.y + t * direction.y = 0 for the board plane: from a height of 30 looking
    // straight down, t is 30. The hit's x and z become the board's x and y.
    const engine::Ray ray = camera->ScreenPointToRay(screenPoint);
    // A ray almost parallel to the board would divide by nearly zero.
    if (std::abs(ray.direction.y) < 1e-6f) {
        return std::nullopt;
    }
    const float t = -ray.origin.y / ray.direction.y;
    const engine::Vec3 hit = ray.origin + ray.direction * t;
    return Vec2{hit.x, hit.z};
}

void EditorPointerTool::Update() {
    const engine::Input* input = engine::Input::Find();
    if (!session || !input) {
        return;
    }
    Keys();
    const std::optional<Vec2> at = BoardPointAt(input->pointerPosition());
    if (input->GetPointerDown() && at) {
        Press(*at);
    } else if (input->GetPointer() && held_ && at) {
        // A drag moves the part's anchor, keeping where on it the hand took hold.
        const editor::EditResult moved = session->edit().Move(*held_, *at + grabOffset_);
        if (!moved) {
            session->status = moved.refusal;
        }
    }
    // Not tied to a board point, so a release where the pointer misses the board still lets go.
    if (input->GetPointerUp()) {
        held_.reset();
        session->edit().EndGesture();
    }
}

void EditorPointerTool::Press(Vec2 at) {
    EditorSession& s = *session;
    s.edit().EndGesture();
    // Asking for the verdict judges the level again if it has changed, so picking works on the
    // board of the current level, or on none when the verdict has no board.
    const editor::LevelVerdict& verdict = s.verdict();
    const std::optional<Part> hit = editor::PartAt(
        s.level(), verdict.board ? &*verdict.board : nullptr, s.selection, at, kReach);
    if (hit) {
        s.Select(*hit);
        held_ = *hit;
        Vec2 anchor{0.0f};
        s.edit().Anchor(*hit, anchor);
        // With the anchor at (3, 2) and a press at (3.25, 2) the offset is (-0.25, 0), so a drag
        // to (5, 2) puts the anchor at (4.75, 2) and the part does not jump to the pointer.
        grabOffset_ = anchor - at;
        s.status.clear();
        return;
    }
    // Worked out before Add, because Took may change the selection it depends on.
    const std::optional<Part> next = NextPoint(s);
    const editor::EditResult added = s.edit().Add(next ? *next : NewPart(s.tool), at);
    s.Took(added);
    if (added) {
        // A new point, snake, trap or wall can be dragged on from where it was laid down.
        held_ = next ? *next : added.added;
        Vec2 anchor{0.0f};
        s.edit().Anchor(*held_, anchor);
        grabOffset_ = anchor - at;
    }
}

// Relies on Update having checked session and input. The single chain runs at most one shortcut a
// frame.
void EditorPointerTool::Keys() {
    const engine::Input* input = engine::Input::Find();
    EditorSession& s = *session;
    const bool control = input->GetKey(engine::Key::Control);
    if (control && input->GetKeyDown(engine::Key::Z)) {
        s.Undo();
    } else if (control && input->GetKeyDown(engine::Key::Y)) {
        s.Redo();
    } else if (input->GetKeyDown(engine::Key::Delete)) {
        s.DeleteSelection();
    } else if (input->GetKeyDown(engine::Key::Escape)) {
        s.Select(Part::Level());
    }
}

}  // namespace game
