/*
 * Builds the editor's tool panel anew on each call and sends what the user changes to the session.
 * OnEnable registers Draw with the tool panels and OnDisable takes it back. Draw runs through its
 * sections in order, from the file buttons and the verdict to the fields of the selected part and
 * the numbers over the bodies. The widgets work on local copies; a changed copy goes through the
 * session's edit, whose outcome is passed to Took. Draw also watches for the moment editing stops,
 * to end the edit's gesture.
 */
#include "game/level_editor/editor_panel.h"

#include <string>
#include <vector>

#include "engine/core/camera.h"
#include "engine/core/engine.h"
#include "engine/core/tool_panel.h"
#include "game/content/level_limits.h"
#include "game/content/path_type_names.h"
#include "game/editor/part_picking.h"
#include "game/level_editor/editor_session.h"
#include "game/puzzle/board_outline.h"
#include "game/puzzle/difficulty_curve.h"
#include "game/puzzle/seeded_random.h"

namespace game {
namespace {

using editor::Field;
using editor::Part;
using engine::Vec2;
using engine::Vec4;

constexpr Vec4 kGood{0.45f, 0.85f, 0.55f, 1.0f};
constexpr Vec4 kBad{1.0f, 0.45f, 0.45f, 1.0f};
constexpr Vec4 kQuiet{0.75f, 0.75f, 0.8f, 1.0f};

// Two decimals for the figures of the verdict: 1.666 becomes 1.67. The size given to snprintf
// keeps a longer number from overrunning the buffer.
std::string Fixed(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

const std::vector<std::string>& PathTypes() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        // The combo's index is cast straight to SplineType and back in DrawSelection, so this
        // order must stay that of the enum's values.
        for (engine::SplineType t : {engine::SplineType::CatmullRom, engine::SplineType::BSpline,
                                     engine::SplineType::Bezier, engine::SplineType::Linear}) {
            out.emplace_back(content::PathTypeName(t));
        }
        return out;
    }();
    return names;
}

// Makes a widget's label distinct for each part by adding kind, item and point. "length" of snake
// 3 and "length" of snake 4 then differ, so a widget's state cannot carry over when the selection
// moves from one to the other.
std::string Id(const std::string& label, const Part& part) {
    return label + "##" + std::to_string(static_cast<int>(part.kind)) + "." +
           std::to_string(part.item) + "." + std::to_string(part.point);
}

// Sets one field and says why when the edit is refused.
template <class T>
void SetField(EditorSession& s, Part part, Field field, T value) {
    s.Took(s.edit().Set(part, field, value));
}

}  // namespace

void EditorPanel::OnEnable() {
    auto& panels = engine().System<engine::ToolPanels>();
    // The callback holds this component by its bare pointer, so the panel has to be removed before
    // the component goes; the id is kept for that.
    panelId_ = panels.Add(kEditorPanelTitle, [this](engine::ToolPanel& panel) { Draw(panel); });
}

void EditorPanel::OnDisable() {
    // Looks the system up rather than requiring it, so disabling the component works when there
    // are no tool panels left.
    if (auto* panels = engine().FindSystem<engine::ToolPanels>()) {
        panels->Remove(panelId_);
    }
    panelId_ = 0;
}

void EditorPanel::Draw(engine::ToolPanel& panel) {
    if (!session) {
        return;
    }
    DrawFile(panel);
    DrawVerdict(panel);
    DrawParts(panel);
    DrawBoard(panel);
    DrawSelection(panel);
    DrawLabels(panel);
    // A slider or a drag box ends its gesture when it lets go.
    const bool editing = panel.editing();
    // Acts only on the change from editing to not editing. A drag over many frames therefore stays
    // one gesture until it is let go.
    if (wasEditing_ && !editing) {
        session->edit().EndGesture();
    }
    wasEditing_ = editing;
}

void EditorPanel::DrawFile(engine::ToolPanel& panel) {
    EditorSession& s = *session;
    panel.Text(s.file().filename().string() + (s.unsaved() ? "  (unsaved changes)" : ""));
    const bool loadable = s.verdict().loadable();
    // Save and Play share one disabled block, because a level the loader refuses can be neither
    // saved nor played. A level that is loadable but not clearable still can.
    panel.BeginDisabled(!loadable);
    if (panel.Button("Save")) {
        s.Save();
    }
    // Without a callback there is no Play button at all.
    if (play) {
        panel.SameLine();
        if (panel.Button("Play")) {
            play();
        }
    }
    panel.EndDisabled();
    panel.SameLine();
    panel.BeginDisabled(!s.edit().canUndo());
    if (panel.Button("Undo")) {
        s.Undo();
    }
    panel.EndDisabled();
    panel.SameLine();
    panel.BeginDisabled(!s.edit().canRedo());
    if (panel.Button("Redo")) {
        s.Redo();
    }
    panel.EndDisabled();
    if (!s.status.empty()) {
        panel.TextColored(kQuiet, s.status);
    }
}

void EditorPanel::DrawVerdict(engine::ToolPanel& panel) {
    const editor::LevelVerdict& v = session->verdict();
    panel.Heading("Verdict");
    panel.TextColored(v.clearable ? kGood : kBad, v.Summary());
    // Puts into words the same arrows that the board view draws, so the two can be read side by
    // side.
    for (const editor::WaitArrow& arrow : v.arrows) {
        panel.TextColored(kBad, "  " + editor::LevelVerdict::Explain(arrow));
    }
    for (const editor::Misfit& m : v.misfits) {
        panel.TextColored(kBad,
                          "snake " + std::to_string(m.snake) + ": " + m.field + " " + m.reason);
    }
    for (const std::string& note : v.offBoard) {
        panel.TextColored(kBad, note);
    }
    // The figures below are shown only for a level the loader would read; for others the reasons
    // listed above are the whole verdict.
    if (!v.loadable()) {
        return;
    }
    const puzzle::Grade& g = v.grade;
    panel.Text(std::to_string(g.snakes) + " snakes, minimum taps " + std::to_string(g.minTaps) +
               ", longest chain " + std::to_string(g.longestChain));
    panel.Text(std::to_string(g.decoys) + " decoys, " + std::to_string(g.freeAtStart) +
               " free at start, " + Fixed(g.meanFree) + " free per step");
    const puzzle::ChoiceGrade& c = v.choices;
    panel.Text(Fixed(c.straightShare) + " of bodies straight, " + Fixed(c.coverage) +
               " of the board covered, " + std::to_string(c.farBlockers) + " far blockers");
    panel.Text(Fixed(c.naiveWaste) + " refused taps a snake for a random top-tapper" +
               (c.naiveExact ? "" : " (sampled)"));
    if (v.budget) {
        panel.Text("budget " + std::to_string(*v.budget) + " moves");
    }
    // The difficulty bands are named only for a level that can be cleared, so "fits no band" is
    // not shown for one that cannot.
    if (v.clearable) {
        std::string bands;
        for (const std::string& band : v.bands) {
            // The comma goes before each band but the first, so two bands read "levels 1-20,
            // levels 21-60".
            bands += (bands.empty() ? "" : ", ") + band;
        }
        panel.Text(bands.empty() ? "fits no band of the difficulty curve"
                                 : "fits the curve at " + bands);
    }
}

void EditorPanel::DrawParts(engine::ToolPanel& panel) {
    EditorSession& s = *session;
    panel.Heading("Level");
    static const std::vector<std::string> tools{"snakes", "traps", "walls"};
    // The combo works on an int, so the names above must keep the order of the Tool enum.
    int tool = static_cast<int>(s.tool);
    if (panel.Combo("new parts", tool, tools)) {
        s.tool = static_cast<EditorSession::Tool>(tool);
        // Drops the selected part along with the old tool, so that a point is not added to it when
        // a part of the new kind is meant.
        s.Select(Part::Level());
    }
    panel.Text("Click empty board to lay one down, or to add a point to the selected one.");
    int moves = s.level().totalMoves;
    if (panel.InputInt("move budget", moves)) {
        SetField(s, Part::Level(), Field::TotalMoves, moves);
    }
    // Rows are compared with the owner, not the selection, so a snake or trap stays highlighted
    // while one of its points is selected.
    const Part owner = editor::Owner(s.selection);
    const content::LevelRecord& level = s.level();
    for (std::size_t i = 0; i < level.snakes.size(); ++i) {
        const auto& snake = level.snakes[i];
        const Part part = Part::Snake(static_cast<int>(i));
        const std::string label = "snake " + std::to_string(i) + ": length " +
                                  std::to_string(snake.length) + ", priority " +
                                  std::to_string(snake.priority);
        if (panel.Selectable(label, owner == part)) {
            s.Select(part);
        }
    }
    for (std::size_t i = 0; i < level.traps.size(); ++i) {
        const Part part = Part::Trap(static_cast<int>(i));
        if (panel.Selectable("trap " + std::to_string(i), owner == part)) {
            s.Select(part);
        }
    }
    for (std::size_t i = 0; i < level.walls.size(); ++i) {
        const Part part = Part::Wall(static_cast<int>(i));
        if (panel.Selectable("wall " + std::to_string(i), owner == part)) {
            s.Select(part);
        }
    }
}

void EditorPanel::DrawBoard(engine::ToolPanel& panel) {
    EditorSession& s = *session;
    panel.Heading("Board");
    static const std::vector<content::BoardRecord> sizes{puzzle::kSmallBoard, puzzle::kMediumBoard,
                                                         puzzle::kLargeBoard};
    static const std::vector<std::string> sizeNames{"small", "medium", "whole field", "custom"};
    const content::BoardRecord board = s.level().board;
    // Starts at 3, the index of "custom", and is lowered only when the board equals one of the
    // three named sizes exactly.
    int size = static_cast<int>(sizes.size());
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        if (sizes[i] == board) {
            size = static_cast<int>(i);
        }
    }
    // "custom" has no record in sizes, so picking it changes nothing; the bound also keeps index 3
    // out of the lookup.
    if (panel.Combo("board", size, sizeNames) && size < static_cast<int>(sizes.size())) {
        SetField(s, Part::Level(), Field::Board, sizes[static_cast<std::size_t>(size)]);
        // A pick from the list is complete in itself, so its gesture ends at once and a later drag
        // does not join it.
        s.edit().EndGesture();
    }
    content::BoardRecord changed = board;
    // Both widgets are called before either result is tested. Joining the calls with || would
    // leave the second one undrawn in a frame where the first changed.
    const bool moved = panel.DragFloat2("board centre", changed.center, -content::kBoardRange,
                                        content::kBoardRange);
    const bool resized = panel.DragFloat2("board size", changed.size, 0.1f, content::kMaxWallSide);
    if (moved || resized) {
        SetField(s, Part::Level(), Field::Board, changed);
    }
    static const std::vector<std::string> outlines{"open", "corners", "notch", "pillar", "waist"};
    // The index is cast to Silhouette below, so these names must keep that enum's order.
    panel.Combo("outline", outline_, outlines);
    // The outline's walls take the place of every wall there is; undo brings them back.
    if (panel.Button("Lay outline")) {
        // The seed moves on with each press, so laying the same outline again draws from a new
        // random sequence.
        puzzle::SeededRandom random(outlineSeed_++);
        s.Took(s.edit().ReplaceWalls(
            puzzle::SilhouetteWalls(board, static_cast<puzzle::Silhouette>(outline_), random)));
    }
}

void EditorPanel::DrawSelection(engine::ToolPanel& panel) {
    EditorSession& s = *session;
    const Part selected = s.selection;
    const Part owner = editor::Owner(selected);
    // The lookups by owner.item below rely on this check: a selection whose part is no longer in
    // the level stops here, as does the level itself, which has no fields in this section.
    if (!s.edit().Exists(owner) || owner.kind == Part::Kind::Level) {
        return;
    }
    const content::LevelRecord& level = s.level();
    if (owner.kind == Part::Kind::Snake) {
        // Copies: a set replaces the level's records under them.
        const content::SnakeRecord snake = level.snakes[static_cast<std::size_t>(owner.item)];
        panel.Heading("Snake " + std::to_string(owner.item));
        int type = static_cast<int>(snake.path.type);
        if (panel.Combo(Id("path type", owner), type, PathTypes())) {
            SetField(s, owner, Field::PathType, static_cast<engine::SplineType>(type));
        }
        // Takes the value by copy for the widget to write into; only a changed number reaches the
        // session.
        const auto number = [&](const char* label, int value, Field field) {
            if (panel.InputInt(Id(label, owner), value)) {
                SetField(s, owner, field, value);
            }
        };
        number("length", snake.length, Field::Length);
        Vec4 color = snake.color;
        if (panel.ColorEdit(Id("colour", owner), color)) {
            SetField(s, owner, Field::Color, color);
        }
        number("priority", snake.priority, Field::Priority);
        number("exit index", snake.minIndexForExit, Field::MinIndexForExit);
        bool tangles = snake.canTangle;
        if (panel.Checkbox(Id("tangles", owner), tangles)) {
            SetField(s, owner, Field::CanTangle, tangles);
        }
        panel.Text(std::to_string(snake.path.points.size()) + " path points");
    } else if (owner.kind == Part::Kind::Trap) {
        const content::TrapRecord trap = level.traps[static_cast<std::size_t>(owner.item)];
        panel.Heading("Trap " + std::to_string(owner.item));
        float delay = trap.delay;
        if (panel.SliderFloat(Id("delay", owner), delay, 0.1f, 10.0f)) {
            SetField(s, owner, Field::Delay, delay);
        }
        panel.Text(std::to_string(trap.route.size()) + " route points");
    } else if (owner.kind == Part::Kind::Wall) {
        const content::WallRecord wall = level.walls[static_cast<std::size_t>(owner.item)];
        panel.Heading("Wall " + std::to_string(owner.item));
        Vec2 centre = wall.center;
        if (panel.DragFloat2(Id("centre", owner), centre, -content::kBoardRange,
                             content::kBoardRange)) {
            // A wall's centre is set through Move, the same call that moves a path or route point,
            // while its size is an ordinary field.
            s.Took(s.edit().Move(owner, centre));
        }
        Vec2 size = wall.size;
        if (panel.DragFloat2(Id("size", owner), size, 0.1f, content::kMaxWallSide)) {
            SetField(s, owner, Field::Size, size);
        }
    }
    Vec2 at{0.0f};
    // Only a point differs from its owner, so this block is skipped for a whole snake, trap or
    // wall. Anchor fills in the point's position and fails when there is none to give.
    if (selected != owner && s.edit().Anchor(selected, at)) {
        if (panel.DragFloat2(Id("point", selected), at, -content::kBoardRange,
                             content::kBoardRange)) {
            s.Took(s.edit().Move(selected, at));
        }
        if (panel.Button(Id("Delete point", selected))) {
            s.DeleteSelection();
        }
        panel.SameLine();
    }
    if (panel.Button(Id("Delete", owner))) {
        // DeleteSelection acts on whatever is selected. With a point selected it would take only
        // that point, so the owner is selected first.
        s.Select(owner);
        s.DeleteSelection();
    }
}

void EditorPanel::DrawLabels(engine::ToolPanel& panel) {
    const engine::Camera* camera = engine::Camera::main();
    const editor::LevelVerdict& v = session->verdict();
    // The labels need a camera to project through and a laid-out board to find the bodies; without
    // either the numbers are left out.
    if (!camera || !v.board) {
        return;
    }
    for (int b = 0; b < v.board->size(); ++b) {
        const puzzle::BoardSnake& snake = v.board->snake(b);
        if (snake.body.empty()) {
            continue;
        }
        // The middle circle carries the number: index 4 of 9 circles, or index 0 of a single one.
        // An empty body has been skipped above, so the index is in range.
        const Vec2 middle = snake.body[snake.body.size() / 2].centre;
        const engine::Vec3 at = camera->WorldToScreenPoint({middle.x, 0.0f, middle.y});
        const bool misfit = editor::MisfitOf(v, snake.recordIndex) != nullptr;
        // Shows the index in the level's records, which is the number the verdict's messages and
        // the list of parts use, and not the place on the board.
        panel.Label({at.x, at.y}, std::to_string(snake.recordIndex),
                    misfit ? Vec4{0.8f, 0.1f, 0.15f, 1.0f} : Vec4{0.3f, 0.22f, 0.4f, 1.0f});
    }
}

}  // namespace game
