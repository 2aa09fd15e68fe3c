// The editor's operations on a level record: each edit changes exactly what it names, refuses
// what a level file cannot hold, and comes back off and on again with undo and redo.

#include "game/editor/level_edit.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/content/level_limits.h"
#include "game/content/level_loader.h"

namespace {

using engine::Vec2;
using engine::Vec4;
using game::content::LevelRecord;
using game::editor::EditResult;
using game::editor::Field;
using game::editor::LevelEdit;
using game::editor::Part;

// Two snakes, a trap with a two-point route and a wall.
LevelRecord Fixture() {
    // Rows and tests below hard-code the indices and coordinates of this record, such as point 5
    // of snake 0 being one past its end. Changing a point count or a position here means
    // rechecking each expected result that builds on it.
    LevelRecord level;
    game::content::SnakeRecord a;
    a.path.points = {{0, 0}, {0, 2}, {0, 4}, {0, 6}, {0, 8}};
    a.length = 3;
    a.priority = 1;
    a.canTangle = true;
    // Copying `a` gives `b` the same length of 3 and leaves it able to tangle, so the two snakes
    // differ in path, priority and colour alone. Their paths cross at (0, 2), with `a` on the
    // higher priority.
    game::content::SnakeRecord b = a;
    b.path.points = {{-3, 2}, {-1, 2}, {1, 2}, {3, 2}, {5, 2}, {7, 2}};
    b.priority = 0;
    b.color = {0.5f, 0.25f, 0.75f, 1.0f};
    level.snakes = {a, b};
    // The route has exactly two points, the fewest a trap may keep, so deleting either one has to
    // be refused.
    level.traps = {{1.5f, {{-4, -4}, {4, -4}}}};
    level.walls = {{{0, 9}, {6, 1}}};
    return level;
}

// One row of the table. `edit` goes through LevelEdit while `change` alters a plain copy of the
// fixture by hand, and the two whole records are then compared, so a side effect on some other
// field fails the row as well.
struct EditCase {
    const char* name;
    std::function<EditResult(LevelEdit&)> edit;
    // What the edit does to the fixture; empty for an edit that must be refused.
    std::function<void(LevelRecord&)> change;
    // A fragment the refusal message must contain, found by substring search, so the wording
    // around it may vary. It is read only when `change` is empty.
    const char* refusal = "";
};

// The table is built once, on the first call, and shared by reference. Rows don't depend on their
// order, because each runs on a LevelEdit of its own. A `nullptr` in third place makes an empty
// std::function, which marks the row as a refusal.
const std::vector<EditCase>& Cases() {
    static const std::vector<EditCase> cases = {
        // Adding points
        {"append a path point",
         [](LevelEdit& e) {
             // Snake 0 has points 0 to 4, so index 5 equals the count and means "after the last".
             return e.Add(Part::SnakePoint(0, 5), {0, 10});
         },
         [](LevelRecord& l) {
             l.snakes[0].path.points.push_back({0, 10});
         }},
        {"insert a path point first",
         [](LevelEdit& e) {
             // Adding at an index puts the new point before the one already there, and the later
             // points shift up by one.
             return e.Add(Part::SnakePoint(1, 0), {-5, 2});
         },
         [](LevelRecord& l) {
             auto& p = l.snakes[1].path.points;
             p.insert(p.begin(), Vec2{-5, 2});
         }},
        {"add a route point between two",
         [](LevelEdit& e) {
             return e.Add(Part::TrapPoint(0, 1), {0, -6});
         },
         [](LevelRecord& l) {
             auto& r = l.traps[0].route;
             r.insert(r.begin() + 1, Vec2{0, -6});
         }},
        {"add a point past the end",
         [](LevelEdit& e) {
             // Index 5 is the last that would still append; 7 would leave a gap, so it is refused
             // instead of being pulled back to the end.
             return e.Add(Part::SnakePoint(0, 7), {1, 1});
         },
         nullptr, "no point 7"},
        {"add a point to a missing snake",
         [](LevelEdit& e) {
             return e.Add(Part::SnakePoint(5, 0), {1, 1});
         },
         nullptr, "no such snake"},
        {"add a point off the board",
         [](LevelEdit& e) {
             // Only y is out of range here: one bad coordinate is enough to refuse the point.
             return e.Add(Part::SnakePoint(0, 0), {0, 100.5f});
         },
         nullptr, "outside the board range"},
        {"add a wall",
         [](LevelEdit& e) {
             return e.Add(Part::Wall(0), {2, 3});
         },
         [](LevelRecord& l) {
             // The index in `Part::Wall(0)` doesn't choose a slot: wall 0 exists already, and the
             // new one still goes to the end. The given point becomes its centre, with a starting
             // size of 2 by 1.
             l.walls.push_back({{2, 3}, {2, 1}});
         }},
        {"add a trap",
         [](LevelEdit& e) {
             return e.Add(Part::Trap(0), {1, 1});
         },
         [](LevelRecord& l) {
             // A new trap also goes to the end. Its route starts at the given point and runs four
             // units to the right, (1, 1) to (5, 1), so it has the two points a route needs from
             // the outset.
             l.traps.push_back({1.5f, {{1, 1}, {5, 1}}});
         }},
        // Moving: points go where they are put, kept as a level file keeps numbers
        {"move a path point, rounded as files round",
         [](LevelEdit& e) {
             return e.Move(Part::SnakePoint(0, 2), {1.234f, -2.346f});
         },
         [](LevelRecord& l) {
             // Coordinates are rounded to the nearest hundredth, not cut off: -2.346 becomes
             // -2.35, where cutting would give -2.34.
             l.snakes[0].path.points[2] = {1.23f, -2.35f};
         }},
        {"move a whole snake by its first point",
         [](LevelEdit& e) {
             // The position is where the first point should land, not an offset. That point moves
             // from (-3, 2) to (-3, 5), so the whole path shifts by (0, 3).
             return e.Move(Part::Snake(1), {-3, 5});
         },
         [](LevelRecord& l) {
             for (Vec2& p : l.snakes[1].path.points) {
                 p.y += 3;
             }
         }},
        {"move a snake partly off the board",
         [](LevelEdit& e) {
             // The first point would land inside the range at y = 95, but the last, at y = 8,
             // would reach 103. One point outside refuses the move for the whole snake.
             return e.Move(Part::Snake(0), {0, 95});
         },
         nullptr, "outside the board range"},
        {"move a trap",
         [](LevelEdit& e) {
             return e.Move(Part::Trap(0), {-4, 0});
         },
         [](LevelRecord& l) {
             // A trap moves like a snake, by its first point: going from (-4, -4) to (-4, 0) lifts
             // the second route point by 4 too.
             l.traps[0].route = {{-4, 0}, {4, 0}};
         }},
        {"move a route point",
         [](LevelEdit& e) {
             return e.Move(Part::TrapPoint(0, 1), {4, -2});
         },
         [](LevelRecord& l) {
             l.traps[0].route[1] = {4, -2};
         }},
        {"move a wall",
         [](LevelEdit& e) {
             return e.Move(Part::Wall(0), {1, -9});
         },
         [](LevelRecord& l) {
             l.walls[0].center = {1, -9};
         }},
        {"move what is not there",
         [](LevelEdit& e) {
             return e.Move(Part::Wall(3), {1, 1});
         },
         nullptr, "nothing there"},
        // Deleting
        {"delete the first snake", [](LevelEdit& e) { return e.Delete(Part::Snake(0)); },
         [](LevelRecord& l) { l.snakes.erase(l.snakes.begin()); }},
        {"delete a path point", [](LevelEdit& e) { return e.Delete(Part::SnakePoint(1, 5)); },
         [](LevelRecord& l) { l.snakes[1].path.points.pop_back(); }},
        {"delete below two route points",
         [](LevelEdit& e) { return e.Delete(Part::TrapPoint(0, 0)); }, nullptr,
         "at least two points"},
        {"delete the trap", [](LevelEdit& e) { return e.Delete(Part::Trap(0)); },
         [](LevelRecord& l) { l.traps.clear(); }},
        {"delete the wall", [](LevelEdit& e) { return e.Delete(Part::Wall(0)); },
         [](LevelRecord& l) { l.walls.clear(); }},
        // Setting fields
        {"set a length", [](LevelEdit& e) { return e.Set(Part::Snake(0), Field::Length, 7); },
         [](LevelRecord& l) { l.snakes[0].length = 7; }},
        {"set a length beyond the baked skinning",
         [](LevelEdit& e) {
             // The value comes from the constant but the expected text spells out 24, so changing
             // `kMaxSnakeLength` means changing that text as well.
             return e.Set(Part::Snake(0), Field::Length, game::content::kMaxSnakeLength + 1);
         },
         nullptr, "length: must be from 0 to 24"},
        {"set a length that is not whole",
         [](LevelEdit& e) { return e.Set(Part::Snake(0), Field::Length, 2.5f); }, nullptr,
         "whole number"},
        {"set a path type",
         [](LevelEdit& e) {
             return e.Set(Part::Snake(1), Field::PathType, engine::SplineType::BSpline);
         },
         [](LevelRecord& l) { l.snakes[1].path.type = engine::SplineType::BSpline; }},
        {"set a colour",
         [](LevelEdit& e) {
             return e.Set(Part::Snake(0), Field::Color, Vec4{0.123f, 0.5f, 1.0f, 1.0f});
         },
         [](LevelRecord& l) {
             // Colour channels are rounded to hundredths just as coordinates are, so 0.123 is kept
             // as 0.12.
             l.snakes[0].color = {0.12f, 0.5f, 1.0f, 1.0f};
         }},
        {"set a colour beyond 1",
         [](LevelEdit& e) {
             return e.Set(Part::Snake(0), Field::Color, Vec4{1.2f, 0.5f, 1.0f, 1.0f});
         },
         nullptr, "from 0 to 1"},
        {"set a priority below zero",
         [](LevelEdit& e) { return e.Set(Part::Snake(1), Field::Priority, -3); },
         [](LevelRecord& l) { l.snakes[1].priority = -3; }},
        // An exit index past the path is the designer's to mend; the verdict names it.
        {"set an exit index past the path",
         [](LevelEdit& e) { return e.Set(Part::Snake(0), Field::MinIndexForExit, 9); },
         [](LevelRecord& l) { l.snakes[0].minIndexForExit = 9; }},
        {"switch tangling off",
         [](LevelEdit& e) { return e.Set(Part::Snake(0), Field::CanTangle, false); },
         [](LevelRecord& l) { l.snakes[0].canTangle = false; }},
        {"set a trap's delay",
         [](LevelEdit& e) { return e.Set(Part::Trap(0), Field::Delay, 2.5f); },
         [](LevelRecord& l) { l.traps[0].delay = 2.5f; }},
        {"set a trap's delay to nothing",
         [](LevelEdit& e) { return e.Set(Part::Trap(0), Field::Delay, 0.001f); }, nullptr,
         "more than 0"},
        {"set a wall's size",
         [](LevelEdit& e) {
             return e.Set(Part::Wall(0), Field::Size, Vec2{3, 0.5f});
         },
         [](LevelRecord& l) {
             l.walls[0].size = {3, 0.5f};
         }},
        {"set a wall flat",
         [](LevelEdit& e) {
             return e.Set(Part::Wall(0), Field::Size, Vec2{3, 0});
         },
         nullptr, "more than 0"},
        {"set the move budget",
         [](LevelEdit& e) { return e.Set(Part::Level(), Field::TotalMoves, 12); },
         [](LevelRecord& l) { l.totalMoves = 12; }},
        {"set a budget below zero",
         [](LevelEdit& e) { return e.Set(Part::Level(), Field::TotalMoves, -1); }, nullptr,
         "from 0"},
        // The board and its outline
        {"set the board, rounded as files round",
         [](LevelEdit& e) {
             return e.Set(Part::Level(), Field::Board,
                          game::content::BoardRecord{{0, -1.004f}, {11.6f, 14.803f}});
         },
         [](LevelRecord& l) {
             // Both halves of the board are rounded: the centre's -1.004 to -1 and the height's
             // 14.803 to 14.8.
             l.board = {{0, -1}, {11.6f, 14.8f}};
         }},
        {"set a board of no width",
         [](LevelEdit& e) {
             return e.Set(Part::Level(), Field::Board, game::content::BoardRecord{{0, 0}, {0, 9}});
         },
         nullptr, "board: both sides must be more than 0"},
        {"set a board centred off the range",
         [](LevelEdit& e) {
             return e.Set(Part::Level(), Field::Board,
                          game::content::BoardRecord{{0, 140}, {10, 10}});
         },
         nullptr, "board: the centre lies outside the board range"},
        {"set the board to a size alone",
         [](LevelEdit& e) {
             // A Vec2 is a valid value for a wall's size, so this call compiles; the mismatch
             // between field and value type is found at run time and comes back as a refusal.
             return e.Set(Part::Level(), Field::Board, Vec2{10, 10});
         },
         nullptr, "expects a centre and a size"},
        {"give a snake a board",
         [](LevelEdit& e) {
             return e.Set(Part::Snake(0), Field::Board, game::content::BoardRecord{});
         },
         nullptr, "a snake has no board"},
        {"lay an outline in place of the walls",
         [](LevelEdit& e) {
             // The new list takes the place of the old one, so the fixture's wall at (0, 9) must
             // be gone. The swap counts as a single edit, which one undo reverses.
             return e.ReplaceWalls({{{-4, 6.004f}, {3, 2}}, {{4, -6}, {3, 2}}});
         },
         [](LevelRecord& l) {
             l.walls = {{{-4, 6}, {3, 2}}, {{4, -6}, {3, 2}}};
         }},
        {"lay the open outline", [](LevelEdit& e) { return e.ReplaceWalls({}); },
         [](LevelRecord& l) { l.walls.clear(); }},
        {"lay an outline with a wall off the range",
         [](LevelEdit& e) {
             // Wall 0 is valid and only wall 1 is out of range. The message counts from 0, and the
             // valid wall must not be laid on its own.
             return e.ReplaceWalls({{{0, 0}, {1, 1}}, {{-120, 0}, {1, 1}}});
         },
         nullptr, "wall 1: the centre lies outside"},
        {"lay an outline with a flat wall",
         [](LevelEdit& e) {
             return e.ReplaceWalls({{{0, 0}, {1, 0}}});
         },
         nullptr, "wall 0: both sides must be more than 0"},
        {"lay more walls than a file holds",
         [](LevelEdit& e) {
             // This is the count-and-value constructor: one wall too many, all equal. Each is
             // valid by itself, so only the number of walls can cause the refusal.
             return e.ReplaceWalls(std::vector<game::content::WallRecord>(
                 game::content::kMaxWalls + 1, {{0, 0}, {1, 1}}));
         },
         nullptr, "at most 64 walls"},
        {"set a field the part does not have",
         [](LevelEdit& e) { return e.Set(Part::Snake(0), Field::Delay, 1.0f); }, nullptr,
         "a snake has no delay"},
        {"set a field of a point",
         [](LevelEdit& e) { return e.Set(Part::SnakePoint(0, 0), Field::Length, 3); }, nullptr,
         "a point has no length"},
    };
    return cases;
}

TEST(LevelEdit, EachEditChangesWhatItNamesAndUndoesAndRedoes) {
    const LevelRecord fixture = Fixture();
    for (const EditCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        LevelEdit edit(fixture);
        const EditResult result = c.edit(edit);
        // An empty `change` marks a refusal. The level must then be untouched, with no undo step
        // and no new revision, so a half-applied edit would show up here.
        if (!c.change) {
            EXPECT_FALSE(result);
            EXPECT_NE(result.refusal.find(c.refusal), std::string::npos) << result.refusal;
            EXPECT_EQ(edit.level(), fixture);
            EXPECT_FALSE(edit.canUndo());
            EXPECT_EQ(edit.revision(), 0u);
            continue;
        }
        // ASSERT leaves the whole test, not just this row, so the rows after a wrongly refused
        // edit don't run.
        ASSERT_TRUE(result) << result.refusal;
        LevelRecord expected = fixture;
        c.change(expected);
        EXPECT_EQ(edit.level(), expected);
        EXPECT_EQ(edit.revision(), 1u);
        ASSERT_TRUE(edit.Undo());
        EXPECT_EQ(edit.level(), fixture);
        EXPECT_FALSE(edit.canUndo());
        ASSERT_TRUE(edit.Redo());
        EXPECT_EQ(edit.level(), expected);
        EXPECT_FALSE(edit.canRedo());
        // The revision counts changes and never steps back: the edit makes it 1, the undo 2 and
        // the redo 3. Equal levels can therefore carry different revisions.
        EXPECT_EQ(edit.revision(), 3u);
    }
}

TEST(LevelEdit, ANewSnakeLiesOnTopAndFitsItsPath) {
    LevelEdit edit(Fixture());
    const EditResult result = edit.Add(Part::Snake(0), {2.004f, -3});
    ASSERT_TRUE(result);
    // The index passed to Add was 0, yet the snake lands after the two existing ones; `added` is
    // how a caller learns its real place.
    EXPECT_EQ(result.added, Part::Snake(2));
    const auto& snake = edit.level().snakes.at(2);
    EXPECT_EQ(snake.path.points.front(), (Vec2{2, -3}));
    // The highest priority in the fixture is 1, so anything above it lies on top of both snakes.
    EXPECT_GT(snake.priority, 1);
    EXPECT_TRUE(snake.canTangle);
    // The result is empty when the snake fits. The `->reason` below is evaluated only when the
    // expectation fails, which is when there is a reason to read.
    EXPECT_FALSE(game::content::CheckSnakeFit(snake))
        << game::content::CheckSnakeFit(snake)->reason;
    EXPECT_NE(snake.color, edit.level().snakes[1].color);
    EXPECT_NE(snake.color, edit.level().snakes[0].color);
}

TEST(LevelEdit, ALevelHoldsNoMoreThanAFileMay) {
    LevelEdit edit;
    // All the snakes start at the same point, which shows that overlapping is no ground for
    // refusal and the count alone is.
    for (int i = 0; i < game::content::kMaxSnakes; ++i) {
        ASSERT_TRUE(edit.Add(Part::Snake(0), {0, 0}));
    }
    const EditResult refused = edit.Add(Part::Snake(0), {0, 0});
    EXPECT_FALSE(refused);
    EXPECT_NE(refused.refusal.find("at most 256 snakes"), std::string::npos);
    // Priorities climb one per snake, and stay on the board.
    EXPECT_EQ(edit.level().snakes.back().priority, game::content::kMaxSnakes - 1);
}

TEST(LevelEdit, ADragIsOneStepUntilItsGestureEnds) {
    const LevelRecord fixture = Fixture();
    LevelEdit edit(fixture);
    // Three moves of one point with no gesture end between them, to y = 1, 2 and 3, must fold into
    // one undo step.
    for (float y = 1.0f; y <= 3.0f; y += 1.0f) {
        ASSERT_TRUE(edit.Move(Part::SnakePoint(0, 0), {0, y}));
    }
    // Without this, the next move of the same point would join the drag, and the first undo below
    // would go straight back to the fixture.
    edit.EndGesture();
    const LevelRecord afterDrag = edit.level();
    ASSERT_TRUE(edit.Move(Part::SnakePoint(0, 0), {0, -1}));
    ASSERT_TRUE(edit.Undo());
    EXPECT_EQ(edit.level(), afterDrag);
    ASSERT_TRUE(edit.Undo());
    EXPECT_EQ(edit.level(), fixture);
    EXPECT_FALSE(edit.canUndo());
}

TEST(LevelEdit, ASliderJoinsOnlySetsOfItsOwnField) {
    const LevelRecord fixture = Fixture();
    LevelEdit edit(fixture);
    ASSERT_TRUE(edit.Set(Part::Snake(0), Field::Length, 4));
    // Same part and same field as the set before, so the two share one step that leads from length
    // 3 to 5.
    ASSERT_TRUE(edit.Set(Part::Snake(0), Field::Length, 5));
    // Another field, or another part, is a step of its own even inside one gesture.
    ASSERT_TRUE(edit.Set(Part::Snake(0), Field::Priority, 4));
    ASSERT_TRUE(edit.Set(Part::Snake(1), Field::Priority, 4));
    // These two undos take back the priority of snake 1 and then of snake 0. The length must still
    // be 5; the third undo returns it to 3 in one go, skipping 4.
    ASSERT_TRUE(edit.Undo());
    ASSERT_TRUE(edit.Undo());
    EXPECT_EQ(edit.level().snakes[0].length, 5);
    ASSERT_TRUE(edit.Undo());
    EXPECT_EQ(edit.level(), fixture);
    // A move and a set of the same part never join.
    ASSERT_TRUE(edit.Move(Part::Snake(0), {1, 0}));
    ASSERT_TRUE(edit.Set(Part::Snake(0), Field::Length, 4));
    ASSERT_TRUE(edit.Undo());
    // Only the set was undone: the length is 3 again, while the move remains as a step of its own.
    EXPECT_EQ(edit.level().snakes[0].length, 3);
    EXPECT_TRUE(edit.canUndo());
}

TEST(LevelEdit, ANewChangeDropsWhatCouldHaveBeenRedone) {
    LevelEdit edit(Fixture());
    ASSERT_TRUE(edit.Delete(Part::Wall(0)));
    ASSERT_TRUE(edit.Undo());
    ASSERT_TRUE(edit.canRedo());
    ASSERT_TRUE(edit.Set(Part::Level(), Field::TotalMoves, 3));
    EXPECT_FALSE(edit.canRedo());
    EXPECT_FALSE(edit.Redo());
    // The refused redo must not have deleted the wall a second time.
    EXPECT_EQ(edit.level().walls.size(), 1u);
}

TEST(LevelEdit, UndoKeepsABoundedHistory) {
    LevelEdit edit(Fixture());
    const int steps = static_cast<int>(LevelEdit::kHistory) + 20;
    for (int i = 1; i <= steps; ++i) {
        ASSERT_TRUE(edit.Set(Part::Level(), Field::TotalMoves, i));
        // Every pass sets the same field of the same part, so without ending the gesture all the
        // sets would join into one step and the history would never fill.
        edit.EndGesture();
    }
    int undone = 0;
    while (edit.Undo()) {
        ++undone;
    }
    EXPECT_EQ(undone, static_cast<int>(LevelEdit::kHistory));
    // The 20 oldest steps were dropped, so undoing stops at the value set by step 20 and can't
    // reach the fixture's own.
    EXPECT_EQ(edit.level().totalMoves, 20);
}

TEST(LevelEdit, OpeningKeepsNumbersAsTheFileWillHoldThem) {
    LevelRecord level = Fixture();
    level.snakes[0].path.points[1] = {0.004f, 2.006f};
    level.traps[0].delay = 1.256f;
    // The rounding happens on opening, before any edit: 0.004 becomes 0, 2.006 becomes 2.01 and
    // the delay of 1.256 becomes 1.26.
    const LevelEdit edit(level);
    EXPECT_EQ(edit.level().snakes[0].path.points[1], (Vec2{0, 2.01f}));
    EXPECT_FLOAT_EQ(edit.level().traps[0].delay, 1.26f);
}

}  // namespace
