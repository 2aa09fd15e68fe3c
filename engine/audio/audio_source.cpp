/*
 * Turns a scene object's play, pause and stop requests into voices on the audio system's shared
 * mixer, holding voice ids and the gain last sent for each. The clip of Play sits in main_ and
 * overlapping one-shots in oneShots_, with voice id 0 meaning no voice. Enabling registers the
 * source so that the audio system refreshes it every frame; disabling stops its voices and
 * unregisters it.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

AudioSystem& AudioSource::system() const {
    return engine().System<AudioSystem>();
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Log::Warning("sound: cannot play the disabled source on \"" + name() + "\"");
        return;
    }
    // Resuming needs a voice that is still active; otherwise a paused source falls through and
    // starts its clip from the beginning.
    if (paused_ && main_.voice != 0 && system().voices().IsActive(main_.voice)) {
        UnPause();
        return;
    }
    // Must come before main_ is reset, which forgets the id. It also runs when clip is null, so
    // Play without a clip silences the previous one.
    system().voices().Stop(main_.voice);
    main_ = {};
    paused_ = false;
    if (!clip) {
        return;
    }
    main_.voice = system().StartVoice(*this, clip, volume, loop, false);
    main_.appliedGain = system().voices().Gain(main_.voice);
}

void AudioSource::PlayOneShot(AudioClipRef oneShot, float volumeScale) {
    if (!isActiveAndEnabled()) {
        Log::Warning("sound: cannot play the disabled source on \"" + name() + "\"");
        return;
    }
    if (!oneShot) {
        return;
    }
    Layer layer;
    // Kept apart from volume so later changes keep the ratio: scale 0.5 at volume 0.5 gives 0.25
    // before group gain, and 0.5 once volume is 1.
    layer.scale = volumeScale;
    layer.voice = system().StartVoice(*this, std::move(oneShot), volume * volumeScale, false, true);
    if (layer.voice == 0) {
        return;
    }
    layer.appliedGain = system().voices().Gain(layer.voice);
    // Ended one-shots are dropped each frame, so this stays as long as the sounds overlapping.
    oneShots_.push_back(layer);
}

void AudioSource::Pause() {
    paused_ = true;
    VoiceMixer& voices = system().voices();
    voices.SetPaused(main_.voice, true);
    for (const Layer& l : oneShots_) {
        voices.SetPaused(l.voice, true);
    }
}

void AudioSource::UnPause() {
    paused_ = false;
    VoiceMixer& voices = system().voices();
    voices.SetPaused(main_.voice, false);
    for (const Layer& l : oneShots_) {
        voices.SetPaused(l.voice, false);
    }
}

void AudioSource::Stop() {
    AudioSystem* audio = engine().FindSystem<AudioSystem>();
    // Without an audio system there are no voices to stop, but the source's own state is still
    // reset below.
    if (audio) {
        audio->voices().Stop(main_.voice);
        for (const Layer& l : oneShots_) {
            audio->voices().Stop(l.voice);
        }
    }
    main_ = {};
    oneShots_.clear();
    paused_ = false;
}

bool AudioSource::isPlaying() const {
    AudioSystem* audio = engine().FindSystem<AudioSystem>();
    return audio && !paused_ && audio->voices().IsActive(main_.voice);
}

double AudioSource::time() const {
    AudioSystem* audio = engine().FindSystem<AudioSystem>();
    return audio ? audio->voices().Position(main_.voice) : 0.0;
}

float AudioSource::effectiveVolume() const {
    return volume * system().GroupGain(outputAudioMixerGroup);
}

void AudioSource::OnEnable() {
    system().Register(*this);
    if (playOnAwake) {
        Play();
    }
}

void AudioSource::OnDisable() {
    Stop();
    if (AudioSystem* audio = engine().FindSystem<AudioSystem>()) {
        // The system keeps a raw pointer and calls through it each frame, so it must be removed
        // before the source goes away.
        audio->Unregister(*this);
    }
}

void AudioSource::ApplyGain(Layer& layer, float groupGain) {
    const float gain = volume * layer.scale * groupGain;
    // Skips the mixer call while nothing changed.
    if (gain != layer.appliedGain) {
        system().voices().SetGain(layer.voice, gain);
        layer.appliedGain = gain;
    }
}

void AudioSource::RefreshVoices() {
    if (main_.voice == 0 && oneShots_.empty()) {
        return;
    }
    VoiceMixer& voices = system().voices();
    // Pruned first, so the loop below sets gains on active one-shots.
    std::erase_if(oneShots_, [&voices](const Layer& l) { return !voices.IsActive(l.voice); });
    const float groupGain = system().GroupGain(outputAudioMixerGroup);
    if (main_.voice != 0) {
        ApplyGain(main_, groupGain);
    }
    for (Layer& l : oneShots_) {
        ApplyGain(l, groupGain);
    }
}

}  // namespace engine
