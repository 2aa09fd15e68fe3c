#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// A bus that sources route into. Its volume is in decibels; a group's gain is its own times its
// parent's, up to the master.
class AudioMixerGroup {
  public:
    AudioMixerGroup(std::string name, AudioMixerGroup* parent)
        : name_(std::move(name)), parent_(parent) {}

    const std::string& name() const { return name_; }
    AudioMixerGroup* parent() const { return parent_; }
    float volumeDb() const { return volumeDb_; }
    // Linear gain of the whole chain to the output.
    float EffectiveGain() const;

  private:
    friend class AudioMixer;
    std::string name_;
    AudioMixerGroup* parent_ = nullptr;
    float volumeDb_ = 0.0f;
};

// The game's mixer: groups "Master", "Music" and "SFX" (both under the master), and the exposed
// volume parameters "Music" (the Music group) and "Sound" (the SFX group), in decibels.
// -80 dB and below is silence.
class AudioMixer {
  public:
    static constexpr float kSilenceDb = -80.0f;
    static constexpr float kMaxDb = 20.0f;

    AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    AudioMixerGroup& master() { return groups_[0]; }
    AudioMixerGroup& music() { return groups_[1]; }
    AudioMixerGroup& sfx() { return groups_[2]; }
    AudioMixerGroup* FindGroup(std::string_view name);

    // False (logged) for a parameter that is not exposed.
    bool SetFloat(std::string_view parameter, float decibels);
    bool GetFloat(std::string_view parameter, float& decibels) const;
    void SetGroupVolume(AudioMixerGroup& group, float decibels);

    // Bumped on every volume change, so sources know when to recompute their gains.
    std::uint64_t version() const { return version_; }

    static float DecibelsToGain(float decibels);

  private:
    AudioMixerGroup* Exposed(std::string_view parameter) const;

    std::deque<AudioMixerGroup> groups_;  // stable addresses
    std::vector<std::pair<std::string, AudioMixerGroup*>> exposed_;
    std::uint64_t version_ = 1;
};

}  // namespace engine
