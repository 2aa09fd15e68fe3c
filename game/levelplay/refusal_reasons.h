#pragma once

#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/line_renderer.h"
#include "game/puzzle/rules.h"
#include "game/puzzle/way_block.h"

namespace game {

class LevelOnBoard;
class Snake;

// Shows why a tap was refused, for about a second: the snakes lying on a snake that lies under
// others glow; a blocked snake's way out is drawn up to the first thing in it, and that snake
// glows, or that trap or wall is ringed. Where the reasons come from is the level on the board
// and its model, never a look of its own. With the "ways out" aid switched on, every snake's way
// out also lies faintly on the board all the time, up to the first thing in it.
class RefusalReasons : public engine::Component {
  public:
    static constexpr double kSeconds = 1.0;
    static constexpr engine::Vec4 kColor{1.0f, 0.58f, 0.1f, 1.0f};

    // Built by the scene, hidden: the drawn way, and the ring or frame round a trap or wall.
    engine::Ref<engine::LineRenderer> way;
    engine::Ref<engine::LineRenderer> marker;

    // A tap on `snake` was refused: it lies under others, or its way out is blocked.
    void Refused(const Snake& snake, puzzle::Verdict verdict);

    void Update() override;

    // What shows now, for tests and the state dump (snakes by build index).
    struct Reason {
        puzzle::Verdict verdict = puzzle::Verdict::LiesUnder;
        int snake = -1;
        std::vector<int> highlighted;
        std::optional<puzzle::WayBlock> block;
        std::vector<engine::Vec2> wayDrawn;
    };
    const std::optional<Reason>& reason() const { return reason_; }
    double left() const { return left_; }
    // How many faint ways out lie on the board now.
    int faintWaysShown() const;

  private:
    void ShowWay(const LevelOnBoard& level, const Snake& snake, int index);
    void Mark(const LevelOnBoard& level, const puzzle::WayBlock& block);
    void Fade(float strength);
    // Keeps the drawn way starting at the refused snake's head while it slides toward what
    // blocks it.
    void FollowHead();
    void Hide();
    void ShowFaintWays();
    engine::LineRenderer& FaintLine(std::size_t index);

    std::optional<Reason> reason_;
    engine::Ref<Snake> refused_;
    double left_ = 0.0;
    double nextFaintLook_ = 0.0;
    std::vector<engine::Ref<engine::LineRenderer>> faint_;
};

// The way out as a line on the board: from the head along the way's chords, up to `along`
// world units from the way's start (the whole way when none is given).
std::vector<engine::Vec2> WayLine(engine::Vec2 head, const std::vector<puzzle::Segment>& way,
                                  std::optional<float> along = std::nullopt);
// The part of a line still ahead of `head`, which slides along it: from the point of the line
// nearest the head on.
std::vector<engine::Vec2> AheadOf(engine::Vec2 head, const std::vector<engine::Vec2>& line);

}  // namespace game
