#pragma once

#include <array>
#include <cstdint>
#include <mutex>

#include "engine/audio/audio_clip.h"

namespace engine {

using VoiceId = std::uint64_t;  // 0 is no voice

// The voices that are sounding, and the mixing of them into the output. The audio device's
// thread pulls samples through Render while the game thread starts, stops and re-gains voices;
// a headless run moves voices on with Advance instead. Gain changes ramp over one rendered block
// so muting a group never clicks. Nothing here allocates once constructed.
class VoiceMixer {
  public:
    static constexpr int kMaxVoices = 48;
    static constexpr int kRate = AudioClip::kSampleRate;

    // 0 when every voice is busy (the sound is dropped) or the clip is empty.
    VoiceId Start(AudioClipRef clip, float gain, bool loop);
    void Stop(VoiceId id);
    void StopAll();
    void SetGain(VoiceId id, float gain);
    void SetPaused(VoiceId id, bool paused);

    // True until the voice ends (a non-looping clip ran out, or it was stopped); paused voices
    // are active.
    bool IsActive(VoiceId id) const;
    bool IsPaused(VoiceId id) const;
    float Gain(VoiceId id) const;
    double Position(VoiceId id) const;  // seconds into the clip
    int activeCount() const;

    // Mixes `frames` stereo frames (interleaved left, right) into `out`, overwriting it.
    void Render(float* out, int frames);
    // Moves every voice on by `frames` without producing sound.
    void Advance(int frames);

  private:
    struct Voice {
        VoiceId id = 0;
        AudioClipRef clip;
        std::size_t position = 0;
        float gain = 0.0f;         // target
        float appliedGain = 0.0f;  // where the last block ended
        bool loop = false;
        bool paused = false;
    };
    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;
    static void Finish(Voice& v);
    // Moves a voice by `frames`; false once it has run out.
    static bool Move(Voice& v, std::size_t frames);

    mutable std::mutex mutex_;
    std::array<Voice, kMaxVoices> voices_{};
    VoiceId nextId_ = 1;
};

}  // namespace engine
