#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

// One soft click for every button and switch of the game, on the sound-effects group. Lives for
// the whole run; the first one claims Instance and a later one removes itself.
class ButtonSounds : public engine::Component {
  public:
    static inline engine::Ref<ButtonSounds> Instance;

    engine::AudioClipRef clip;

    void Awake() override;
    void OnDestroy() override;

  private:
    void Play();
};

}  // namespace game
