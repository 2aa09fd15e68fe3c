#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "game/records/snake_properties.h"

namespace game {

class SnakeGenerator;

// One authored level: its snakes and the generator that builds them.
class SnakeLevel : public engine::Component {
  public:
    engine::Ref<SnakeGenerator> snakeGenerator;
    std::vector<SnakeProperties> snakes;
    bool isBossLevel = false;
    int totalMoves = 0;

    // Sorts the snakes longest first and starts building them one after another.
    void InitSnakes();

  private:
    engine::Sequence GenerateSnakes();

    engine::WaitForSeconds delay0_1{0.1};
};

}  // namespace game
