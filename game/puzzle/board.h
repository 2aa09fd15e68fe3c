#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/content/level_content.h"
#include "game/puzzle/shapes.h"
#include "game/puzzle/snake_set.h"

namespace game::puzzle {

// One snake as it lies on the board at the start of its level.
struct BoardSnake {
    int recordIndex = 0;  // where the level file lists it
    int length = 0;
    int priority = 0;
    int minIndexForExit = 0;
    bool canTangle = false;
    // Every live collider, tail end first, head last.
    std::vector<Circle> body;
    // The way out: the path's chords from the head's segment to the path's last point.
    std::vector<Segment> way;
    // How far the body stands ahead of where it was built, in path percent: 0 at home.
    double away = 0.0;
    // What the head looks along when a tap finds the way blocked: something there and the
    // snake backs off, nothing and it slides ahead.
    Segment lookAhead;
    // Away from home, the way back: the path's chords from the tail end back to the path's
    // start, which a back-off slides the tail along. Empty at home.
    std::vector<Segment> wayBack;
};

struct BoardTrap {
    float delay = 0.0f;
    std::vector<engine::Vec2> route;
};

// A level laid out as plain data: the snakes in build order (longest first, as the level builds
// them), traps and walls, and what lies on what. Built once; the rules and the solver then only
// ask which of its snakes are still on the board.
class Board {
  public:
    // Lays out `level`. Refuses (empty, with `error` set when given) a level with more snakes
    // than a SnakeSet holds.
    static std::optional<Board> Build(const content::LevelRecord& level,
                                      std::string* error = nullptr);
    // Lays out snakes given as plain records, as a level generator makes them.
    static std::optional<Board> Build(const std::vector<content::SnakeRecord>& snakes,
                                      std::string* error = nullptr);

    int size() const { return static_cast<int>(snakes_.size()); }
    SnakeSet all() const { return SnakeSet::First(size()); }
    const BoardSnake& snake(int index) const { return snakes_[static_cast<std::size_t>(index)]; }
    const std::vector<BoardTrap>& traps() const { return traps_; }
    const std::vector<Box>& walls() const { return walls_; }
    int totalMoves() const { return totalMoves_; }

    // Snakes whose bodies touch this one's while both may tangle and their priorities differ.
    SnakeSet tangledWith(int snake) const { return relation(snake).tangled; }
    // The tangled snakes of higher priority: this snake lies under them.
    SnakeSet lyingOn(int snake) const { return relation(snake).lyingOn; }
    // Snakes whose bodies lie across this one's way out.
    SnakeSet acrossWay(int snake) const { return relation(snake).acrossWay; }
    // A wall lies across the way out; walls never leave.
    bool walledIn(int snake) const { return relation(snake).walledIn; }
    // Traps whose route crosses the way out: the snake has to wait for them to pass.
    const std::vector<int>& trapsAcross(int snake) const { return relation(snake).traps; }

    // The snake's body and way as they lie once it has slid `away` path percent ahead of home
    // (every follower of a live snake moves by the same percent), as a snake comes to rest
    // after a slide it has not backed off all the way.
    BoardSnake LaidOutAway(int snake, double away) const;

  private:
    struct Relations {
        SnakeSet tangled;
        SnakeSet lyingOn;
        SnakeSet acrossWay;
        bool walledIn = false;
        std::vector<int> traps;
    };
    const Relations& relation(int snake) const {
        return relations_[static_cast<std::size_t>(snake)];
    }
    void Relate();

    std::vector<BoardSnake> snakes_;
    std::vector<content::PathRecord> paths_;  // each snake's, in build order
    std::vector<BoardTrap> traps_;
    std::vector<Box> walls_;
    int totalMoves_ = 0;
    std::vector<Relations> relations_;
};

}  // namespace game::puzzle
