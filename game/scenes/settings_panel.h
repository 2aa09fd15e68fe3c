#pragma once

#include "engine/audio/audio_mixer.h"
#include "engine/core/engine.h"

namespace game {

// The settings: a hidden panel under `canvas` with a Setting and its four switches (music,
// sound, vibration, colour-blind mode) and CloseSettings. Returns the panel.
engine::SceneObject* AddSettingsPanel(engine::Engine& e, engine::SceneObject* canvas,
                                      engine::AudioMixer& mixer);

}  // namespace game
