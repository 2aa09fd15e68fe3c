#pragma once

#include <array>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "engine/ui/image.h"

namespace game {

// The completion panel's row of three stars: the stars a level paid light up one after another,
// each popping in, and the rest stay pale.
class StarsDisplay : public engine::Component {
  public:
    std::array<engine::Ref<engine::Image>, 3> stars;
    engine::Vec4 earnedColor{1.0f, 0.74f, 0.26f, 1.0f};
    engine::Vec4 emptyColor{0.90f, 0.86f, 0.94f, 1.0f};

    // Shows `count` stars (0 to 3) lit, with the pop-in.
    void Show(int count);
    int shown() const { return shown_; }

  private:
    engine::Sequence PopIn(int count);

    int shown_ = 0;
};

}  // namespace game
