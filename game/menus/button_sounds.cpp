#include "game/menus/button_sounds.h"

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/builtin_clips.h"
#include "engine/core/engine.h"
#include "engine/ui/ui_system.h"

namespace game {
void ButtonSounds::Awake() {
    if (Instance) {
        engine().Destroy(&object());
        return;
    }
    Instance = refAs<ButtonSounds>();
    engine().DontDestroyOnLoad(&object());
    if (!clip) {
        clip = engine::BuiltinClips::Get("button");
    }
    auto* source = object().AddComponent<engine::AudioSource>();
    source->outputAudioMixerGroup = &engine().System<engine::AudioSystem>().mixer().sfx();
    // Only the instance that claims Instance listens, and it lives as long as the engine, so
    // every press is heard once.
    engine().System<engine::UiSystem>().onPress.AddPersistentListener(
        [self = refAs<ButtonSounds>()] {
            if (ButtonSounds* sounds = self.get()) {
                sounds->Play();
            }
        });
}

void ButtonSounds::OnDestroy() {
    if (Instance.get() == this) {
        Instance = {};
    }
}

void ButtonSounds::Play() {
    if (auto* source = GetComponent<engine::AudioSource>(); source && clip) {
        source->PlayOneShot(clip, 0.8f);
    }
}

}  // namespace game
