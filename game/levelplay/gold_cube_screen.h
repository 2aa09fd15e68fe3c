#pragma once

#include "engine/core/component.h"

namespace game {

// Sets the reward multiplier that the rewarded multiplication applies.
class GoldCubeScreen : public engine::Component {
  public:
    void RewardMultiplayer(int no);
};

}  // namespace game
