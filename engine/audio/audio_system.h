#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_output.h"
#include "engine/audio/voice_mixer.h"
#include "engine/core/engine_system.h"

namespace engine {

class AudioSource;

// One sound started, as the record of a run keeps it.
struct PlayRecord {
    std::string clip;
    std::string group;             // the mixer group the source routes to
    std::string source;            // the scene object of the source
    float volume = 0.0f;           // the source's volume times the one-shot's scale
    float effectiveVolume = 0.0f;  // that times the group chain's gain when it started
    bool oneShot = false;
    bool loop = false;
    double time = 0.0;  // game time
    double realtime = 0.0;
};

// Sound for the engine: the mixer with its groups, the voices, the output, and a record of every
// sound started (in both modes) so tests and scenarios can ask what was played and where.
// Without a device it uses the null output; the window backend installs its device output.
class AudioSystem : public EngineSystem {
  public:
    static constexpr std::size_t kKeptPlays = 4000;

    explicit AudioSystem(Engine& engine);
    ~AudioSystem() override;

    AudioMixer& mixer() { return mixer_; }
    VoiceMixer& voices() { return voices_; }
    AudioOutput& output() { return *output_; }
    // Replaces the output; a failing one is refused (logged) and the null output stays.
    bool SetOutput(std::unique_ptr<AudioOutput> output);

    const std::deque<PlayRecord>& plays() const { return plays_; }
    // Plays of a clip, optionally only those on a group.
    int CountPlays(std::string_view clip, std::string_view group = {}) const;
    void ClearPlays() { plays_.clear(); }

    // Used by AudioSource.
    VoiceId StartVoice(const AudioSource& source, AudioClipRef clip, float volume, bool loop,
                       bool oneShot);
    float GroupGain(const AudioMixerGroup* group);
    void Register(AudioSource& source);
    void Unregister(AudioSource& source);

    void LateFrame() override;
    void EndOfFrame() override;
    void OnApplicationPause(bool paused) override;

  private:
    AudioMixer mixer_;
    VoiceMixer voices_;
    std::unique_ptr<AudioOutput> output_;  // after voices_: closes before they go
    std::vector<AudioSource*> sources_;
    std::deque<PlayRecord> plays_;
};

}  // namespace engine
