/*
 * Turns decibel volumes on a small tree of groups into linear gains. SetFloat and GetFloat reach a
 * group through its exposed name, SetGroupVolume stores the value and raises version_, and
 * EffectiveGain multiplies the gains from a group up to the root, afresh on each call.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace engine {

float AudioMixerGroup::EffectiveGain() const {
    float gain = 1.0f;
    // Each level is bounded before it is multiplied in: -20 dB on a group and on its parent gives
    // 0.1 x 0.1 = 0.01, and a silent parent silences the groups below it.
    for (const AudioMixerGroup* g = this; g; g = g->parent_) {
        gain *= AudioMixer::DecibelsToGain(g->volumeDb_);
    }
    return gain;
}

AudioMixer::AudioMixer() {
    // The order matters: master(), music() and sfx() index 0, 1 and 2.
    groups_.emplace_back("Master", nullptr);
    groups_.emplace_back("Music", &groups_[0]);
    groups_.emplace_back("SFX", &groups_[0]);
    exposed_ = {{"Music", &groups_[1]}, {"Sound", &groups_[2]}};
}

AudioMixerGroup* AudioMixer::FindGroup(std::string_view name) {
    for (AudioMixerGroup& g : groups_) {
        if (g.name() == name) {
            return &g;
        }
    }
    return nullptr;
}

float AudioMixer::DecibelsToGain(float decibels) {
    // The formula would still give 0.0001 at -80 dB, so the floor is cut to exact zero.
    if (decibels <= kSilenceDb) {
        return 0.0f;
    }
    return std::pow(10.0f, std::min(decibels, kMaxDb) / 20.0f);
}

AudioMixerGroup* AudioMixer::Exposed(std::string_view parameter) const {
    for (const auto& [name, group] : exposed_) {
        if (name == parameter) {
            return group;
        }
    }
    return nullptr;
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
    AudioMixerGroup* group = Exposed(parameter);
    if (!group) {
        Log::Warning("mixer: no exposed parameter \"" + std::string(parameter) + "\"");
        return false;
    }
    SetGroupVolume(*group, decibels);
    return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& decibels) const {
    const AudioMixerGroup* group = Exposed(parameter);
    if (!group) {
        // Leaves decibels untouched and, unlike SetFloat, logs nothing.
        return false;
    }
    decibels = group->volumeDb();
    return true;
}

void AudioMixer::SetGroupVolume(AudioMixerGroup& group, float decibels) {
    // Kept as given, so it reads back unchanged; DecibelsToGain bounds it.
    if (group.volumeDb_ != decibels) {
        group.volumeDb_ = decibels;
        // One counter serves all groups, so a change to the master also tells sources routed below
        // it to recompute.
        ++version_;
    }
}

}  // namespace engine
