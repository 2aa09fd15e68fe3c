#pragma once

#include "engine/audio/audio_mixer.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/toggle.h"

namespace game {

// The settings panel: music, sound effects, vibration, colour-blind mode and the ways-out aid
// (every snake's way out drawn faintly on the board). Each switch saves
// its preference and shows it; music and sound also set their mixer group, 0 dB on and -80 dB
// off. Showing the panel applies what is saved.
class Setting : public engine::Component {
  public:
    // Lives as long as the engine.
    engine::AudioMixer* audioMixer = nullptr;
    engine::Ref<engine::Toggle> musicToggle;
    engine::Ref<engine::Toggle> soundToggle;
    engine::Ref<engine::Toggle> viberationToggle;
    engine::Ref<engine::Toggle> colorBlindToggle;
    engine::Ref<engine::Toggle> showWaysToggle;

    void OnEnable() override;

    void SetMusic(bool value);
    void SetSound(bool value);
    void SetVibration(bool value);
    void SetColorBlind(bool value);
    void SetShowWays(bool value);

    // The volume rule, shared with the main menu's start.
    static float VolumeDb(bool on);
    // The saved music and sound switches put on the mixer, as every scene that plays sound
    // starts: the main menu at each entry, and a prototype scene opened straight from the
    // command line.
    static void ApplySavedVolumes(engine::AudioMixer& mixer);
};

}  // namespace game
