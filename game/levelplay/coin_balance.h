#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace game {

// Shows the saved coin balance on a text. It looks again a few times a second, so every exit
// coin, payout, reward and hint shows without each of them knowing about the text.
class CoinBalance : public engine::Component {
  public:
    engine::Ref<engine::Text> text;
    // Seconds of real time between two looks at the store.
    double interval = 0.1;

    void Start() override;
    void LateUpdate() override;

  private:
    void Refresh();

    int shown_ = 0;
    bool valid_ = false;
    double nextLook_ = 0.0;
};

}  // namespace game
