#pragma once

#include "engine/core/component.h"
#include "engine/core/sequence.h"

namespace game {

// A short notice that hides itself: each time its object is shown it stays up for `seconds` of
// real time (so it also goes away while the game is paused).
class Toast : public engine::Component {
  public:
    double seconds = 1.6;

    void OnEnable() override;

  private:
    engine::Sequence HideLater();
};

}  // namespace game
