#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/voice_mixer.h"
#include "engine/core/component.h"

namespace engine {

class AudioMixerGroup;
class AudioSystem;

// Plays clips from a scene object through a mixer group. Play runs `clip` (restarting it, or
// resuming it when paused); PlayOneShot layers a clip over whatever plays, at the source's volume
// times `volumeScale`. Pause, UnPause and Stop act on everything the source plays at the time
// (a one-shot started later plays regardless). Disabling or destroying the source silences it.
// Volume and group changes apply from the next frame.
class AudioSource : public Component {
  public:
    AudioClipRef clip;
    // The group this source feeds; null feeds the master directly. Groups live as long as the
    // engine (AudioSystem::mixer()).
    AudioMixerGroup* outputAudioMixerGroup = nullptr;
    float volume = 1.0f;
    bool loop = false;
    bool playOnAwake = false;  // plays `clip` whenever the source becomes enabled

    void Play();
    void PlayOneShot(AudioClipRef oneShot, float volumeScale = 1.0f);
    void Pause();
    void UnPause();
    void Stop();

    // The clip started by Play is sounding (not paused, not ended).
    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    // Seconds into the clip started by Play.
    double time() const;
    // What reaches the output: volume times the gain of the group chain, now.
    float effectiveVolume() const;

    void OnEnable() override;
    void OnDisable() override;

    // Called by the audio system once a frame: drops ended voices and applies volume changes.
    void RefreshVoices();

  private:
    struct Layer {
        VoiceId voice = 0;
        float scale = 1.0f;
        float appliedGain = -1.0f;
    };
    AudioSystem& system() const;
    void ApplyGain(Layer& layer, float groupGain);

    Layer main_;
    std::vector<Layer> oneShots_;
    bool paused_ = false;
};

}  // namespace engine
