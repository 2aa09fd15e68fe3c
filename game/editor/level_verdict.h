#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "game/content/level_content.h"
#include "game/puzzle/choice_grade.h"
#include "game/puzzle/solver.h"

namespace game::editor {

// Snakes are named by their index in the level record, as the level file and the loader's
// reasons number them ("snakes[3]").

// A snake the loader would refuse for how it lies on its path, with the loader's reason.
struct Misfit {
    int snake = 0;
    std::string field;   // "path", "minIndexForExit"
    std::string reason;  // "is 3.2 units long, shorter than the body of a snake of length 5 ..."
};

// An arrow from a stuck snake to what it waits for: a snake lying on it, a snake across its way,
// or a wall that shuts its way. It runs from the middle of the waiting body to the middle of the
// other (or the wall's centre).
struct WaitArrow {
    enum class Kind { LiesOnIt, AcrossItsWay, Wall };
    Kind kind = Kind::LiesOnIt;
    int from = 0;
    int to = -1;    // the snake waited for; -1 for a wall
    int wall = -1;  // the wall, when it is one
    engine::Vec2 tail{0.0f};
    engine::Vec2 tip{0.0f};
};

// The solver's view of a level being edited, recomputed after every change.
struct LevelVerdict {
    std::vector<std::string> faults;  // the level as a whole (no snake at all)
    std::vector<Misfit> misfits;
    // How the level sits on its board, which the loader takes but a player would not: "snake 3
    // lies outside the board", "wall 1 stands on snake 2".
    std::vector<std::string> offBoard;
    bool clearable = false;
    // Why not: "no snake may leave: 3 waits for 5, 5 waits for 3", "snake 2 is walled in", or a
    // budget that is too small.
    std::string reason;
    puzzle::Grade grade;
    // How hard each choice is: straight bodies, board covered, far blockers, and the refused
    // taps of a player tapping at random among the snakes on top.
    puzzle::ChoiceGrade choices;
    std::optional<int> budget;  // a level with a move budget plays as a boss level would
    // The bands of the difficulty curve whose ranges hold this level ("levels 21-60"); empty
    // when none does.
    std::vector<std::string> bands;
    std::vector<WaitArrow> arrows;
    std::vector<int> stuck;
    // The level laid out as the game lays it, when it could be: bodies where the game puts them.
    std::optional<puzzle::Board> board;

    // Whether the loader reads it: only then can it be saved or played.
    bool loadable() const { return faults.empty() && misfits.empty(); }
    // One line for the panel: "clearable in 7 taps", "not clearable: ...".
    std::string Summary() const;
    // What one arrow means: "2 waits for 1: 1 lies on it".
    static std::string Explain(const WaitArrow& arrow);
};

LevelVerdict JudgeLevel(const content::LevelRecord& level);

// Why the loader would refuse the level, without asking the solver; empty when it reads it.
std::string WhyNotLoadable(const content::LevelRecord& level);

// The misfit of one snake, if it has one.
const Misfit* MisfitOf(const LevelVerdict& verdict, int snake);

}  // namespace game::editor
