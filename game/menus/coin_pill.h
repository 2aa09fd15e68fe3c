#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace game {

// Keeps a coin balance's pill as wide as its number: the coin icon and padding, then room for
// every digit at the text's size. The pill is anchored by its right edge, so it grows leftward
// and stays inside the screen.
class CoinPill : public engine::Component {
  public:
    engine::Ref<engine::Text> number;
    // Width of the coin icon and the padding around the number, canvas units.
    float fixedWidth = 150.0f;
    // A digit of the bold face is a little over half as wide as the face is tall.
    float digitWidth = 0.62f;
    float minWidth = 260.0f;

    void LateUpdate() override;
    // The width the pill takes for this many characters.
    float WidthFor(std::size_t characters) const;

  private:
    std::string shown_;
    bool sized_ = false;
};

}  // namespace game
