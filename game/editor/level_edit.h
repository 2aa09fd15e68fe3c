#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/math.h"
#include "engine/spline/spline_curve.h"
#include "game/content/level_content.h"

namespace game::editor {

// What an edit acts on: the level as a whole, a snake, trap or wall by its index in the level
// record, or one point of a snake's path or of a trap's route.
struct Part {
    enum class Kind { Level, Snake, SnakePoint, Trap, TrapPoint, Wall };
    Kind kind = Kind::Level;
    int item = 0;
    int point = 0;

    static Part Level() { return {}; }
    static Part Snake(int snake) { return {Kind::Snake, snake, 0}; }
    static Part SnakePoint(int snake, int point) { return {Kind::SnakePoint, snake, point}; }
    static Part Trap(int trap) { return {Kind::Trap, trap, 0}; }
    static Part TrapPoint(int trap, int point) { return {Kind::TrapPoint, trap, point}; }
    static Part Wall(int wall) { return {Kind::Wall, wall, 0}; }

    bool operator==(const Part&) const = default;
};

// The fields a designer sets, and on which part each lives: the path type, length, colour,
// priority, exit index and tangling of a snake; a trap's delay; a wall's size; the level's move
// budget and its board (the field's centre and size together).
enum class Field {
    PathType,
    Length,
    Color,
    Priority,
    MinIndexForExit,
    CanTangle,
    Delay,
    Size,
    TotalMoves,
    Board
};
using FieldValue = std::variant<int, float, bool, engine::Vec2, engine::Vec4, engine::SplineType,
                                content::BoardRecord>;

// How an edit went. A refused edit changes nothing and says why.
struct EditResult {
    bool done = false;
    std::string refusal;
    // What an Add made, so the caller can select it.
    Part added;

    explicit operator bool() const { return done; }
};

// The level being edited and its history. Every change is one step that Undo takes back and
// Redo puts back; a new change drops whatever could have been redone. The record never leaves
// what a level file can hold (counts, ranges, the board's extent), but it may hold a level the
// loader would refuse for how its parts fit (a path too short for its body): that is the
// designer's work in progress, and the verdict names it.
//
// Every number is kept as a level file writes it (two decimals), so what is judged here is what
// a saved file plays.
class LevelEdit {
  public:
    explicit LevelEdit(content::LevelRecord level = {});

    const content::LevelRecord& level() const { return level_; }
    // Bumped by every change, undo and redo: a view recomputes what it shows when it moves.
    std::uint64_t revision() const { return revision_; }

    // Snake, Trap, Wall: a new one at `at` (appended). SnakePoint, TrapPoint: a new point at
    // `at`, inserted before `point` (the point count appends).
    EditResult Add(Part where, engine::Vec2 at);
    // A point moves to `to`; a snake or trap moves as a whole so that its first point lies at
    // `to`; a wall so that its centre does.
    EditResult Move(Part what, engine::Vec2 to);
    EditResult Delete(Part what);
    EditResult Set(Part what, Field field, FieldValue value);
    // Every wall at once, as one step: an outline laid over the board in place of the walls
    // there were.
    EditResult ReplaceWalls(std::vector<content::WallRecord> walls);

    // A drag or a slider sends many moves or sets of the same part; they make one step until
    // the gesture ends.
    void EndGesture() { merging_ = false; }

    bool canUndo() const { return !undo_.empty(); }
    bool canRedo() const { return !redo_.empty(); }
    bool Undo();
    bool Redo();

    // Where a part's anchor lies (a point itself, a snake's or trap's first point, a wall's
    // centre); false when there is no such part.
    bool Anchor(Part part, engine::Vec2& at) const;
    bool Exists(Part part) const;

    // Undo keeps this many steps; older ones are forgotten.
    static constexpr std::size_t kHistory = 500;

  private:
    struct Step {
        content::LevelRecord before;
        Part part;
        Field field = Field::TotalMoves;
        bool gesture = false;  // a move or set that the next one of the same part may join
        bool isMove = false;
    };
    // Applies `change` to a copy, records the step and keeps the copy; `change` returns a
    // refusal, or empty when the copy is good.
    template <class Change>
    EditResult Commit(Part part, bool gesture, bool isMove, Field field, Change change);

    content::LevelRecord level_;
    std::vector<Step> undo_;
    std::vector<content::LevelRecord> redo_;
    std::uint64_t revision_ = 0;
    bool merging_ = false;
};

// A number as a level file keeps it: rounded to two decimals.
float FileNumber(float value);
// The level with every number as a level file keeps it.
content::LevelRecord RoundedAsFiles(content::LevelRecord level);

}  // namespace game::editor
