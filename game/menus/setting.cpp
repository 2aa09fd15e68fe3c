#include "game/menus/setting.h"

#include "game/construction/color_blind_look.h"
#include "game/records/save_data.h"

namespace game {
namespace {

void Show(const engine::Ref<engine::Toggle>& toggle, bool value) {
    // The switch's change event is wired back to its setter; a switch already showing `value`
    // raises nothing, so that round trip ends here.
    if (engine::Toggle* t = toggle.get()) {
        t->SetIsOn(value);
    }
}

}  // namespace

float Setting::VolumeDb(bool on) {
    return on ? 0.0f : engine::AudioMixer::kSilenceDb;
}

void Setting::ApplySavedVolumes(engine::AudioMixer& mixer) {
    mixer.SetFloat("Sound", VolumeDb(SaveData::Sound()));
    mixer.SetFloat("Music", VolumeDb(SaveData::Music()));
}

void Setting::OnEnable() {
    SetMusic(SaveData::Music());
    SetSound(SaveData::Sound());
    SetVibration(SaveData::Vibration());
    SetColorBlind(SaveData::ColorBlind());
    SetShowWays(SaveData::ShowWays());
}

void Setting::SetMusic(bool value) {
    SaveData::Music(value);
    Show(musicToggle, value);
    if (audioMixer) {
        audioMixer->SetFloat("Music", VolumeDb(value));
    }
}

void Setting::SetSound(bool value) {
    SaveData::Sound(value);
    Show(soundToggle, value);
    if (audioMixer) {
        audioMixer->SetFloat("Sound", VolumeDb(value));
    }
}

void Setting::SetVibration(bool value) {
    SaveData::Vibration(value);
    Show(viberationToggle, value);
}

void Setting::SetColorBlind(bool value) {
    SaveData::ColorBlind(value);
    Show(colorBlindToggle, value);
    // The snakes on the board change at once, not only those of the next level.
    ColorBlindLook::ApplyToAll(engine(), value);
}

void Setting::SetShowWays(bool value) {
    SaveData::ShowWays(value);
    Show(showWaysToggle, value);
}

}  // namespace game
