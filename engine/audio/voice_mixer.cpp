/*
 * Mixes single-channel clips into stereo blocks from a fixed array of slots, where an id of 0
 * marks a slot as free. Start claims a slot and hands out an id; calls that take an id look the
 * slot up under the one mutex and do nothing, or return a zero value, once the voice has gone.
 * Render and Advance both move positions on and free voices that ran out, so an id can go stale
 * without the caller stopping it.
 */
#include "engine/audio/voice_mixer.h"

#include <algorithm>

namespace engine {

VoiceMixer::Voice* VoiceMixer::Find(VoiceId id) {
    // Free slots carry id 0, so without this check a lookup of 0 would return a free slot as a
    // voice.
    if (id == 0) {
        return nullptr;
    }
    for (Voice& v : voices_) {
        if (v.id == id) {
            return &v;
        }
    }
    return nullptr;
}

const VoiceMixer::Voice* VoiceMixer::Find(VoiceId id) const {
    return const_cast<VoiceMixer*>(this)->Find(id);
}

// Callers hold mutex_. The remaining fields keep old values until Start overwrites them.
void VoiceMixer::Finish(Voice& v) {
    v.id = 0;
    v.clip.reset();
}

VoiceId VoiceMixer::Start(AudioClipRef clip, float gain, bool loop) {
    // Refusing empty clips keeps Move from taking a modulo by zero and Render from reading past
    // the samples after a wrap.
    if (!clip || clip->samples.empty()) {
        return 0;
    }
    std::lock_guard lock(mutex_);
    auto free =
        std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.id == 0; });
    if (free == voices_.end()) {
        return 0;
    }
    // Ids count up rather than name a slot, so a stale id cannot reach the slot's next voice.
    free->id = nextId_++;
    free->clip = std::move(clip);
    free->position = 0;
    free->gain = free->appliedGain = gain;
    free->loop = loop;
    free->paused = false;
    return free->id;
}

void VoiceMixer::Stop(VoiceId id) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(id)) {
        Finish(*v);
    }
}

void VoiceMixer::StopAll() {
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
        Finish(v);
    }
}

void VoiceMixer::SetGain(VoiceId id, float gain) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(id)) {
        v->gain = gain;
    }
}

void VoiceMixer::SetPaused(VoiceId id, bool paused) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(id)) {
        v->paused = paused;
    }
}

bool VoiceMixer::IsActive(VoiceId id) const {
    std::lock_guard lock(mutex_);
    return Find(id) != nullptr;
}

bool VoiceMixer::IsPaused(VoiceId id) const {
    std::lock_guard lock(mutex_);
    const Voice* v = Find(id);
    return v && v->paused;
}

float VoiceMixer::Gain(VoiceId id) const {
    std::lock_guard lock(mutex_);
    const Voice* v = Find(id);
    return v ? v->gain : 0.0f;
}

double VoiceMixer::Position(VoiceId id) const {
    std::lock_guard lock(mutex_);
    const Voice* v = Find(id);
    return v ? static_cast<double>(v->position) / v->clip->sampleRate : 0.0;
}

int VoiceMixer::activeCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.id != 0; }));
}

// With 100 samples, position 90 and 25 frames the sum is 115: a loop wraps to 15, while a one-shot
// returns false and is left past its end for the caller to Finish.
bool VoiceMixer::Move(Voice& v, std::size_t frames) {
    const std::size_t length = v.clip->samples.size();
    v.position += frames;
    if (v.position < length) {
        return true;
    }
    if (v.loop) {
        v.position %= length;
        return true;
    }
    return false;
}

void VoiceMixer::Advance(int frames) {
    if (frames <= 0) {
        return;
    }
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
        if (v.id == 0 || v.paused) {
            continue;
        }
        v.appliedGain = v.gain;
        if (!Move(v, static_cast<std::size_t>(frames))) {
            Finish(v);
        }
    }
}

void VoiceMixer::Render(float* out, int frames) {
    std::fill(out, out + 2 * std::max(frames, 0), 0.0f);
    if (frames <= 0) {
        return;
    }
    std::lock_guard lock(mutex_);
    const float step = 1.0f / static_cast<float>(frames);
    for (Voice& v : voices_) {
        if (v.id == 0 || v.paused) {
            continue;
        }
        const std::vector<float>& samples = v.clip->samples;
        const std::size_t length = samples.size();
        const float from = v.appliedGain;
        const float delta = v.gain - from;
        bool ended = false;
        for (int i = 0; i < frames; ++i) {
            if (v.position >= length) {
                if (!v.loop) {
                    ended = true;
                    break;
                }
                v.position = 0;
            }
            // Over 4 frames from gain 0 to 1 the factors are 0, 0.25, 0.5 and 0.75; the next block
            // starts at 1.
            const float s = samples[v.position++] * (from + delta * step * static_cast<float>(i));
            out[2 * i] += s;
            out[2 * i + 1] += s;
        }
        v.appliedGain = v.gain;
        // A one-shot that ends exactly with the block is freed now, not one block later.
        if (ended || (!v.loop && v.position >= length)) {
            Finish(v);
        }
    }
    for (int i = 0; i < 2 * frames; ++i) {
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
    }
}

}  // namespace engine
