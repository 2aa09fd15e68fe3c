#pragma once

#include "engine/audio/audio_clip.h"

namespace game {

// The steer-and-eat snake's own sounds, made once and shared: "bite" when it eats, "death" when
// it runs into itself or a wall.
engine::AudioClipRef BiteClip();
engine::AudioClipRef DeathClip();

}  // namespace game
