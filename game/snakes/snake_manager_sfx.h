#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/ref.h"

namespace game {

// The level manager's sound bank, wired when the scene is assembled. The mixer and its groups
// live as long as the engine, so plain pointers to them stay valid for the scene's life.
struct SnakeManagerSFX {
    engine::AudioClipRef winSound;
    engine::AudioClipRef loseSound;
    engine::AudioClipRef confeti;
    engine::AudioClipRef snakeExit;
    engine::AudioClipRef exitCoin;
    engine::AudioClipRef snakeCollide;
    engine::AudioClipRef snakeTap;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<engine::AudioSource> BGM;
    engine::AudioClipRef trapWalk;
    engine::AudioClipRef trapped;
    engine::AudioMixer* mixer = nullptr;
    engine::AudioMixerGroup* sfxGroup = nullptr;
};

}  // namespace game
