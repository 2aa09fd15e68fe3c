/*
 * Applies a designer's changes to a level record and keeps its undo and redo history. Add, Move,
 * Delete, Set and ReplaceWalls hand Commit a lambda that alters a copy of level_ and returns a
 * refusal text, empty when the change is good. A refused copy is thrown away, so the helpers may
 * write into it before they have finished checking. Decimal numbers are rounded through FileNumber
 * as they are stored, starting with the constructor. Undo and Redo move whole records between
 * level_ and the two stacks, and a successful change also settles whether the next one may merge
 * into the same step.
 */
#include "game/editor/level_edit.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "game/content/level_limits.h"

namespace game::editor {
namespace {

using content::LevelRecord;
using engine::Vec2;
using engine::Vec4;

// Formats a number for refusal texts. std::to_string gives six decimals, so 2.5 arrives as
// "2.500000" and is cut to "2.5"; 100 is cut to "100." and then loses the point, which has kept
// the zeros before it from being stripped.
std::string Decimal(float value) {
    std::string text = std::to_string(FileNumber(value));
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') {
        text.pop_back();
    }
    return text;
}

Vec2 FilePoint(Vec2 p) {
    return {FileNumber(p.x), FileNumber(p.y)};
}

// Both limits are inclusive. A NaN coordinate fails the comparisons and so counts as off the
// board.
bool OnBoard(Vec2 p) {
    return std::abs(p.x) <= content::kBoardRange && std::abs(p.y) <= content::kBoardRange;
}

// The tail of a sentence: callers put the subject in front, such as "the point " or "the centre ",
// so the limits are worded in one place.
std::string OffBoard() {
    return "lies outside the board range of -" + Decimal(content::kBoardRange) + " to " +
           Decimal(content::kBoardRange) + " on each axis";
}

// A new snake's colour: hues a golden angle apart, so neighbours in the list differ.
Vec4 NewSnakeColor(std::size_t index) {
    // The hue runs from 0 up to 6, one unit for each sector of the colour wheel; fmod wraps it
    // round as the index grows.
    const float hue = std::fmod(0.58f + 0.381966f * static_cast<float>(index), 1.0f) * 6.0f;
    // The strength of the channel between the full one and the empty one: it rises from 0 to 1
    // across an even sector and falls back across an odd one.
    const float x = 1.0f - std::abs(std::fmod(hue, 2.0f) - 1.0f);
    const int sector = static_cast<int>(hue);
    Vec4 rgb{1.0f};
    switch (sector) {
        case 0:
            rgb = {1.0f, x, 0.0f, 1.0f};
            break;
        case 1:
            rgb = {x, 1.0f, 0.0f, 1.0f};
            break;
        case 2:
            rgb = {0.0f, 1.0f, x, 1.0f};
            break;
        case 3:
            rgb = {0.0f, x, 1.0f, 1.0f};
            break;
        case 4:
            rgb = {x, 0.0f, 1.0f, 1.0f};
            break;
        default:
            rgb = {1.0f, 0.0f, x, 1.0f};
            break;
    }
    // Soft, light colours like the catalogue's: 60 % saturation at 95 % value.
    const Vec4 soft = (rgb * 0.6f + Vec4{0.4f}) * 0.95f;
    // Index 0 traced: hue 3.48 is sector 3 with x 0.52, so rgb is (0, 0.52, 1) and the stored
    // colour (0.38, 0.68, 0.95). Alpha is set to 1 here because the softening above scales it too.
    return {FileNumber(soft.x), FileNumber(soft.y), FileNumber(soft.z), 1.0f};
}

// A new snake lies straight up from where it was placed, long enough for its body, and on top of
// every snake there is, as something laid down last would be.
content::SnakeRecord NewSnake(const LevelRecord& level, Vec2 at) {
    content::SnakeRecord snake;
    snake.length = 2;
    snake.canTangle = true;
    for (const content::SnakeRecord& other : level.snakes) {
        // One above the highest priority so far. The cap after the loop means that once a snake
        // sits at kMaxPriority, a new one ties with it instead of going over the limit.
        snake.priority = std::max(snake.priority, other.priority + 1);
    }
    snake.priority = std::min(snake.priority, content::kMaxPriority);
    // Uses the count before the new snake is appended, which is the index it is about to get.
    snake.color = NewSnakeColor(level.snakes.size());
    // Four points two units apart: placed at (1, 1), the path runs through (1, 1), (1, 3), (1, 5)
    // and (1, 7).
    for (int i = 0; i < 4; ++i) {
        snake.path.points.push_back(FilePoint(at + Vec2{0.0f, 2.0f * static_cast<float>(i)}));
    }
    return snake;
}

// Moves every point so that the first one lies at `to`; refused when one would leave the board.
std::string Translate(std::vector<Vec2>& points, Vec2 to) {
    if (points.empty()) {
        return "has no points";
    }
    // The target is rounded before the offset is taken, so the whole shape shifts by a two-decimal
    // step. With the first point at (1, 1) and a target of (3, 1), every point moves by (2, 0).
    const Vec2 by = FilePoint(to) - points.front();
    for (Vec2& p : points) {
        // Rounded again because a float sum of two rounded numbers can drift off two decimals. A
        // refusal further along leaves the earlier points already moved, so the list must belong
        // to a copy that the caller drops.
        p = FilePoint(p + by);
        if (!OnBoard(p)) {
            return "would have a point that " + OffBoard();
        }
    }
    return {};
}

// The bounds test that has to come before At, which does no checking of its own. An index equal to
// the size is out.
template <class T>
bool Has(const std::vector<T>& list, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < list.size();
}

template <class T>
T& At(std::vector<T>& list, int index) {
    return list[static_cast<std::size_t>(index)];
}

template <class T>
const T& At(const std::vector<T>& list, int index) {
    return list[static_cast<std::size_t>(index)];
}

// Finds the path or route a part refers to, whether the part names the whole item or one point of
// it. Only the item index is checked, so callers still have to check part.point. Null means a
// wall, the level itself or an item that is not there. The pointer goes into `level` and dies with
// it, or when its snake or trap list reallocates.
std::vector<Vec2>* PointsOf(LevelRecord& level, Part part) {
    if ((part.kind == Part::Kind::Snake || part.kind == Part::Kind::SnakePoint) &&
        Has(level.snakes, part.item)) {
        return &At(level.snakes, part.item).path.points;
    }
    if ((part.kind == Part::Kind::Trap || part.kind == Part::Kind::TrapPoint) &&
        Has(level.traps, part.item)) {
        return &At(level.traps, part.item).route;
    }
    return nullptr;
}

// Accepts only a variant that holds an int: a float of 3.0 or a bool is refused, not converted.
// `out` is left alone on refusal.
std::string NotAnInt(const FieldValue& value, int& out) {
    if (const int* v = std::get_if<int>(&value)) {
        out = *v;
        return {};
    }
    return "expects a whole number";
}

// `out` is written before the range is checked, so a value out of range does land in the record.
// That is harmless only because callers pass a field of the copy that Commit drops on refusal.
std::string IntIn(const FieldValue& value, int lo, int hi, int& out) {
    if (std::string why = NotAnInt(value, out); !why.empty()) {
        return why;
    }
    if (out < lo || out > hi) {
        return "must be from " + std::to_string(lo) + " to " + std::to_string(hi) + ", is " +
               std::to_string(out);
    }
    return {};
}

const char* FieldName(Field field) {
    switch (field) {
        case Field::PathType:
            return "path type";
        case Field::Length:
            return "length";
        case Field::Color:
            return "colour";
        case Field::Priority:
            return "priority";
        case Field::MinIndexForExit:
            return "exit index";
        case Field::CanTangle:
            return "tangling";
        case Field::Delay:
            return "delay";
        case Field::Size:
            return "size";
        case Field::TotalMoves:
            return "move budget";
        case Field::Board:
            return "board";
    }
    // Reached only by a value outside the enum; the switch has no default so that a compiler can
    // warn when a new field lacks a name.
    return "field";
}

// Changes one field of a snake, or returns why not. Each field takes exactly one alternative of
// the variant, so a value of the wrong type is refused before anything is stored.
std::string SetSnakeField(content::SnakeRecord& snake, Field field, const FieldValue& value) {
    switch (field) {
        case Field::PathType:
            if (const auto* type = std::get_if<engine::SplineType>(&value)) {
                snake.path.type = *type;
                return {};
            }
            return "expects a path type";
        case Field::Length:
            return IntIn(value, 0, content::kMaxSnakeLength, snake.length);
        case Field::Priority:
            return IntIn(value, -content::kMaxPriority, content::kMaxPriority, snake.priority);
        case Field::MinIndexForExit:
            // The exit index may run ahead of the path while the designer adds points; the
            // verdict says so until it fits.
            return IntIn(value, 0, content::kMaxPathPoints, snake.minIndexForExit);
        case Field::CanTangle:
            if (const bool* on = std::get_if<bool>(&value)) {
                snake.canTangle = *on;
                return {};
            }
            return "expects on or off";
        case Field::Color:
            if (const Vec4* color = std::get_if<Vec4>(&value)) {
                for (int c = 0; c < 4; ++c) {
                    // Written as a negated "in range" so that NaN is refused too. Channels before
                    // the bad one have been stored by then, which again relies on the copy being
                    // dropped.
                    if (!((*color)[c] >= 0.0f && (*color)[c] <= 1.0f)) {
                        return "expects every channel from 0 to 1";
                    }
                    snake.color[c] = FileNumber((*color)[c]);
                }
                return {};
            }
            return "expects a colour";
        default:
            return std::string("a snake has no ") + FieldName(field);
    }
}

std::string SetTrapField(content::TrapRecord& trap, Field field, const FieldValue& value) {
    if (field != Field::Delay) {
        return std::string("a trap has no ") + FieldName(field);
    }
    const float* delay = std::get_if<float>(&value);
    if (!delay) {
        return "expects seconds";
    }
    // Rounded before the check, so the limits hold for the number that is kept: a delay of 0.004
    // becomes 0 and is refused, although it was above 0.
    const float kept = FileNumber(*delay);
    if (!(kept > 0.0f && kept <= content::kMaxTrapDelaySeconds)) {
        return "must be more than 0 and at most " + Decimal(content::kMaxTrapDelaySeconds) +
               " seconds";
    }
    trap.delay = kept;
    return {};
}

// A width and height as a level file keeps them (walls and the board alike), or why not.
std::string KeptSides(Vec2 sides, Vec2& out) {
    const Vec2 kept = FilePoint(sides);
    // Checked after rounding, so a side of 0.004 counts as 0 and is refused. The negated form also
    // turns NaN away.
    if (!(kept.x > 0.0f && kept.y > 0.0f && kept.x <= content::kMaxWallSide &&
          kept.y <= content::kMaxWallSide)) {
        return "both sides must be more than 0 and at most " + Decimal(content::kMaxWallSide);
    }
    out = kept;
    return {};
}

std::string SetWallField(content::WallRecord& wall, Field field, const FieldValue& value) {
    if (field != Field::Size) {
        return std::string("a wall has no ") + FieldName(field);
    }
    const Vec2* size = std::get_if<Vec2>(&value);
    if (!size) {
        return "expects a width and a height";
    }
    return KeptSides(*size, wall.size);
}

// An upright rectangle by its centre and sides (a wall and the board alike) as a level file
// holds it, or why it cannot.
std::string KeptRectangle(Vec2 center, Vec2 sides, Vec2& keptCenter, Vec2& keptSides) {
    // The centre is tested as given, before rounding, while KeptSides tests the rounded sides.
    // `keptCenter` may already be set when the sides are refused.
    if (!OnBoard(center)) {
        return "the centre " + OffBoard();
    }
    keptCenter = FilePoint(center);
    return KeptSides(sides, keptSides);
}

std::string SetBoardField(LevelRecord& level, const FieldValue& value) {
    const auto* board = std::get_if<content::BoardRecord>(&value);
    if (!board) {
        return "expects a centre and a size";
    }
    // Filled separately and assigned as a whole, so the centre and size change together or not at
    // all.
    content::BoardRecord kept;
    if (std::string why = KeptRectangle(board->center, board->size, kept.center, kept.size);
        !why.empty()) {
        return why;
    }
    level.board = kept;
    return {};
}

std::string SetLevelField(LevelRecord& level, Field field, const FieldValue& value) {
    switch (field) {
        case Field::TotalMoves:
            // A budget of 0 is allowed; JudgeLevel then keeps the verdict's default budget.
            return IntIn(value, 0, content::kMaxTotalMoves, level.totalMoves);
        case Field::Board:
            return SetBoardField(level, value);
        default:
            return std::string("a level has no ") + FieldName(field);
    }
}

}  // namespace

// Rounds in double, so that the multiplication by 100 adds no float error: 1.236 becomes 1.24. The
// last line turns negative zero, which -0.004 would round to, into plain 0, so that it is never
// printed as "-0". NaN passes through, and the range checks have to catch it.
float FileNumber(float value) {
    const float rounded =
        static_cast<float>(std::round(static_cast<double>(value) * 100.0) / 100.0);
    return rounded == 0.0f ? 0.0f : rounded;
}

// Rounds points, colours, delays, wall and board sizes, and checks no ranges. SaveLevel uses the
// same function to work out what a saved file should read back as, so a decimal field added to the
// record needs rounding here as well.
LevelRecord RoundedAsFiles(LevelRecord level) {
    const auto round = [](std::vector<Vec2>& points) {
        for (Vec2& p : points) {
            p = FilePoint(p);
        }
    };
    for (content::SnakeRecord& snake : level.snakes) {
        round(snake.path.points);
        for (int c = 0; c < 4; ++c) {
            snake.color[c] = FileNumber(snake.color[c]);
        }
    }
    for (content::TrapRecord& trap : level.traps) {
        round(trap.route);
        trap.delay = FileNumber(trap.delay);
    }
    for (content::WallRecord& wall : level.walls) {
        wall.center = FilePoint(wall.center);
        wall.size = FilePoint(wall.size);
    }
    level.board.center = FilePoint(level.board.center);
    level.board.size = FilePoint(level.board.size);
    return level;
}

LevelEdit::LevelEdit(content::LevelRecord level) : level_(RoundedAsFiles(std::move(level))) {}

// Shared by all changes. `change` sees `next` as an exact copy of level_, which is why the lambdas
// can ask Exists, which looks at level_, before they touch the copy.
template <class Change>
EditResult LevelEdit::Commit(Part part, bool gesture, bool isMove, Field field, Change change) {
    LevelRecord next = level_;
    EditResult result;
    result.refusal = change(next, result);
    // Returning here leaves merging_ as it was, so one refused move in the middle of a drag does
    // not split the drag into two steps.
    if (!result.refusal.empty()) {
        return result;
    }
    result.done = true;
    // A change joins the last step when both are gestures on the same part and of the same sort,
    // with no EndGesture, undo or redo between them. Sets must also agree on the field, so a
    // length slider followed by a priority slider makes two steps.
    const bool joins = gesture && merging_ && !undo_.empty() && undo_.back().gesture &&
                       undo_.back().part == part && undo_.back().isMove == isMove &&
                       (isMove || undo_.back().field == field);
    // A joined change records nothing: the step already holds the level from before the gesture.
    // Dragging a point from x 1 through 2 to 3 leaves one step, and undoing it returns to 1.
    if (!joins) {
        undo_.push_back({level_, part, field, gesture, isMove});
        // The oldest step goes first, so the 501st pushes out the first.
        if (undo_.size() > kHistory) {
            undo_.erase(undo_.begin());
        }
    }
    merging_ = gesture;
    // Cleared for joined changes as well, since the redo records follow from a level that no
    // longer exists.
    redo_.clear();
    level_ = std::move(next);
    ++revision_;
    return result;
}

// Adds a part at `at` and reports its index in `added`. For a whole snake, trap or wall the item
// index in `where` is ignored, since new ones go at the end of their list.
EditResult LevelEdit::Add(Part where, Vec2 at) {
    if (!OnBoard(at)) {
        return {false, "the point " + OffBoard(), {}};
    }
    return Commit(where, false, false, Field::TotalMoves, [&](LevelRecord& l, EditResult& r) {
        switch (where.kind) {
            case Part::Kind::Snake:
                if (l.snakes.size() >= static_cast<std::size_t>(content::kMaxSnakes)) {
                    return "a level holds at most " + std::to_string(content::kMaxSnakes) +
                           " snakes";
                }
                l.snakes.push_back(NewSnake(l, at));
                r.added = Part::Snake(static_cast<int>(l.snakes.size()) - 1);
                // Returned as std::string and not as a bare literal, because a lambda without a
                // stated return type needs the same type from each return.
                return std::string();
            case Part::Kind::Trap:
                if (l.traps.size() >= static_cast<std::size_t>(content::kMaxTraps)) {
                    return "a level holds at most " + std::to_string(content::kMaxTraps) + " traps";
                }
                // A new trap starts with a delay of 1.5 and a two-point route running 4 units to
                // the right, the fewest points Delete would leave.
                l.traps.push_back({1.5f, {FilePoint(at), FilePoint(at + Vec2{4.0f, 0.0f})}});
                r.added = Part::Trap(static_cast<int>(l.traps.size()) - 1);
                return std::string();
            case Part::Kind::Wall:
                if (l.walls.size() >= static_cast<std::size_t>(content::kMaxWalls)) {
                    return "a level holds at most " + std::to_string(content::kMaxWalls) + " walls";
                }
                l.walls.push_back({FilePoint(at), {2.0f, 1.0f}});
                r.added = Part::Wall(static_cast<int>(l.walls.size()) - 1);
                return std::string();
            case Part::Kind::SnakePoint:
            case Part::Kind::TrapPoint: {
                std::vector<Vec2>* points = PointsOf(l, where);
                if (!points) {
                    return std::string("there is no such ") +
                           (where.kind == Part::Kind::SnakePoint ? "snake" : "trap");
                }
                // An index equal to the size is valid here and appends, unlike in Exists, which is
                // why this case does its own check. With 4 points, 0 to 4 are accepted.
                if (where.point < 0 || static_cast<std::size_t>(where.point) > points->size()) {
                    return "there is no point " + std::to_string(where.point) + " to add before";
                }
                if (points->size() >= static_cast<std::size_t>(content::kMaxPathPoints)) {
                    return "a path holds at most " + std::to_string(content::kMaxPathPoints) +
                           " points";
                }
                points->insert(points->begin() + where.point, FilePoint(at));
                r.added = where;
                return std::string();
            }
            case Part::Kind::Level:
                break;
        }
        return std::string("only snakes, traps, walls and points can be added");
    });
}

// Always a gesture, so the successive moves of a drag merge until EndGesture. The field passed to
// Commit plays no part in joining moves.
EditResult LevelEdit::Move(Part what, Vec2 to) {
    return Commit(what, true, true, Field::TotalMoves, [&](LevelRecord& l, EditResult&) {
        if (!Exists(what)) {
            return std::string("there is nothing there to move");
        }
        switch (what.kind) {
            case Part::Kind::SnakePoint:
            case Part::Kind::TrapPoint: {
                if (!OnBoard(to)) {
                    return "the point " + OffBoard();
                }
                // PointsOf cannot be null here: Exists has confirmed both the item and the point.
                At(*PointsOf(l, what), what.point) = FilePoint(to);
                return std::string();
            }
            case Part::Kind::Snake:
            case Part::Kind::Trap:
                return Translate(*PointsOf(l, what), to);
            case Part::Kind::Wall:
                if (!OnBoard(to)) {
                    return "the centre " + OffBoard();
                }
                At(l.walls, what.item).center = FilePoint(to);
                return std::string();
            case Part::Kind::Level:
                break;
        }
        return std::string("the level as a whole does not move");
    });
}

// Never merges, so each deletion is a step of its own. Later items move down by one: after snake 2
// goes, the old snake 3 is snake 2, and a Part the caller still holds may name another item or
// none.
EditResult LevelEdit::Delete(Part what) {
    return Commit(what, false, false, Field::TotalMoves, [&](LevelRecord& l, EditResult&) {
        if (!Exists(what)) {
            return std::string("there is nothing there to delete");
        }
        switch (what.kind) {
            case Part::Kind::Snake:
                l.snakes.erase(l.snakes.begin() + what.item);
                return std::string();
            case Part::Kind::Trap:
                l.traps.erase(l.traps.begin() + what.item);
                return std::string();
            case Part::Kind::Wall:
                l.walls.erase(l.walls.begin() + what.item);
                return std::string();
            case Part::Kind::SnakePoint:
            case Part::Kind::TrapPoint: {
                std::vector<Vec2>& points = *PointsOf(l, what);
                // A level file needs two points to make a path or a route.
                if (points.size() <= 2) {
                    return std::string("a path keeps at least two points");
                }
                points.erase(points.begin() + what.point);
                return std::string();
            }
            case Part::Kind::Level:
                break;
        }
        return std::string("the level as a whole is not deleted here");
    });
}

// Routes the value to the setter for the kind of part. The setters do the type and range checks,
// and a field that does not belong to the part is refused by name.
EditResult LevelEdit::Set(Part what, Field field, FieldValue value) {
    return Commit(what, true, false, field, [&](LevelRecord& l, EditResult&) {
        if (!Exists(what)) {
            return std::string("there is nothing there to set");
        }
        std::string why;
        switch (what.kind) {
            case Part::Kind::Level:
                why = SetLevelField(l, field, value);
                break;
            case Part::Kind::Snake:
                why = SetSnakeField(At(l.snakes, what.item), field, value);
                break;
            case Part::Kind::Trap:
                why = SetTrapField(At(l.traps, what.item), field, value);
                break;
            case Part::Kind::Wall:
                why = SetWallField(At(l.walls, what.item), field, value);
                break;
            case Part::Kind::SnakePoint:
            case Part::Kind::TrapPoint:
                why = std::string("a point has no ") + FieldName(field);
                break;
        }
        // Puts the field in front of the reason, as in "path type: expects a path type".
        return why.empty() ? why : std::string(FieldName(field)) + ": " + why;
    });
}

// All or nothing: a bad wall refuses the whole list and names its index. An empty list is accepted
// and clears the walls.
EditResult LevelEdit::ReplaceWalls(std::vector<content::WallRecord> walls) {
    return Commit(Part::Level(), false, false, Field::Size, [&](LevelRecord& l, EditResult&) {
        if (walls.size() > static_cast<std::size_t>(content::kMaxWalls)) {
            return "a level holds at most " + std::to_string(content::kMaxWalls) + " walls";
        }
        // Starts from fresh records, so nothing of the old walls carries over.
        l.walls.assign(walls.size(), {});
        for (std::size_t w = 0; w < walls.size(); ++w) {
            content::WallRecord& kept = l.walls[w];
            if (std::string why =
                    KeptRectangle(walls[w].center, walls[w].size, kept.center, kept.size);
                !why.empty()) {
                return "wall " + std::to_string(w) + ": " + why;
            }
        }
        return std::string();
    });
}

// Puts back the level from before the last step. Ending the merge keeps the next drag from joining
// an older step, and the revision still counts up, so a view notices the change.
bool LevelEdit::Undo() {
    if (undo_.empty()) {
        return false;
    }
    redo_.push_back(std::move(level_));
    level_ = std::move(undo_.back().before);
    undo_.pop_back();
    merging_ = false;
    ++revision_;
    return true;
}

bool LevelEdit::Redo() {
    if (redo_.empty()) {
        return false;
    }
    undo_.push_back({std::move(level_), Part::Level(), Field::TotalMoves, false, false});
    level_ = std::move(redo_.back());
    redo_.pop_back();
    merging_ = false;
    ++revision_;
    return true;
}

// The item is checked before the point, since At must not be called with a bad item index.
bool LevelEdit::Exists(Part part) const {
    switch (part.kind) {
        case Part::Kind::Level:
            return true;
        case Part::Kind::Snake:
            return Has(level_.snakes, part.item);
        case Part::Kind::Trap:
            return Has(level_.traps, part.item);
        case Part::Kind::Wall:
            return Has(level_.walls, part.item);
        case Part::Kind::SnakePoint:
            return Has(level_.snakes, part.item) &&
                   Has(At(level_.snakes, part.item).path.points, part.point);
        case Part::Kind::TrapPoint:
            return Has(level_.traps, part.item) &&
                   Has(At(level_.traps, part.item).route, part.point);
    }
    return false;
}

// `at` is left untouched when the answer is false. The level as a whole exists but has no anchor,
// so it gives false too.
bool LevelEdit::Anchor(Part part, Vec2& at) const {
    if (!Exists(part)) {
        return false;
    }
    switch (part.kind) {
        case Part::Kind::Snake:
            at = At(level_.snakes, part.item).path.points.front();
            return true;
        case Part::Kind::SnakePoint:
            at = At(At(level_.snakes, part.item).path.points, part.point);
            return true;
        case Part::Kind::Trap:
            at = At(level_.traps, part.item).route.front();
            return true;
        case Part::Kind::TrapPoint:
            at = At(At(level_.traps, part.item).route, part.point);
            return true;
        case Part::Kind::Wall:
            at = At(level_.walls, part.item).center;
            return true;
        case Part::Kind::Level:
            break;
    }
    return false;
}

}  // namespace game::editor
