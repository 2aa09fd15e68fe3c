#pragma once

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class PathSpline;
}

namespace game {

// One authored snake of a level, wired for play: its path laid out on the board and the values
// the level file gives it (BuildSnakePiece makes one from a record).
struct SnakeProperties {
    engine::Ref<engine::PathSpline> path;
    engine::Vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
    int length = 0;
    int priority = 0;
    int minIndexForExit = 0;
    bool canTangle = false;
};

}  // namespace game
