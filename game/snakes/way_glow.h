#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/puzzle/shapes.h"

namespace engine {
class LineRenderer;
}

namespace game {

class Snake;
class Trap;

// A snake's way out, glowing in the snake's colour while a trap that crosses it is away for
// long enough that the snake, tapped now, gets past before the trap comes back. The player sees
// when to tap instead of guessing at the trap's rhythm.
class WayGlow : public engine::Component {
  public:
    // The way out from the head, as the model lays it out.
    std::vector<puzzle::Segment> way;
    // How long after a tap the snake's tail is past the trap's walk.
    double lead = 1.0;
    engine::Ref<Trap> trap;
    int recordIndex = -1;  // the snake's place in the level file
    // Set once the snake is built; the glow stays dark without it.
    engine::Ref<Snake> snake;

    void Update() override;

    // Whether the way shows safe this frame, for tests and the state dump.
    bool lit() const { return lit_; }

  private:
    bool lit_ = false;
};

// How long a snake whose way crosses a trap's walk `along` units from its head needs, from the
// tap, until its tail is past: its body's length and the distance at the speed it leaves at, at
// the least, with some to spare.
double WayGlowLead(float along, float bodyLength);

}  // namespace game
