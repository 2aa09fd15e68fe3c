/*
 * Connects sources, the group mixer, the voices and one output. StartVoice resolves the group
 * gain, logs a PlayRecord and starts the voice; LateFrame then lets registered sources update
 * their gains, and EndOfFrame moves the output on. An output is always destroyed before its
 * replacement opens or the voices are stopped.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/dev_overlay.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {
namespace {

constexpr const char* kOverlayTitle = "Sound";

std::string Decibels(const AudioMixer& mixer, std::string_view parameter) {
    float db = 0.0f;
    mixer.GetFloat(parameter, db);
    // The cast truncates toward zero, so -6.7 shows as "-6 dB".
    return std::to_string(static_cast<int>(db)) + " dB";
}

}  // namespace

AudioSystem::AudioSystem(Engine& engine)
    : EngineSystem(engine), output_(std::make_unique<NullAudioOutput>()) {
    output_->Open(voices_);
    sources_.reserve(64);
    // The callback captures this, so the destructor has to remove the section.
    DevOverlay::AddSection(kOverlayTitle, [this] {
        std::vector<DevOverlay::Row> rows;
        rows.emplace_back("output", output_->name());
        rows.emplace_back("voices", std::to_string(voices_.activeCount()));
        rows.emplace_back("Music", Decibels(mixer_, "Music"));
        rows.emplace_back("Sound", Decibels(mixer_, "Sound"));
        rows.emplace_back("played", std::to_string(plays_.size()));
        if (!plays_.empty()) {
            rows.emplace_back("last", plays_.back().clip + " on " + plays_.back().group);
        }
        return rows;
    });
}

AudioSystem::~AudioSystem() {
    DevOverlay::RemoveSection(kOverlayTitle);
    // The output goes first, so a device thread no longer pulls voices while they are stopped.
    output_.reset();
    voices_.StopAll();
}

bool AudioSystem::SetOutput(std::unique_ptr<AudioOutput> output) {
    // The old output lets go of the voices before the new one starts pulling them.
    output_.reset();
    // A null pointer takes the same path as a failed Open, so output_ is set again on either
    // return.
    if (output && output->Open(voices_)) {
        Log::Info(std::string("sound: output ") + output->name());
        output_ = std::move(output);
        return true;
    }
    Log::Warning("sound: output could not open; sounds run silent");
    output_ = std::make_unique<NullAudioOutput>();
    output_->Open(voices_);
    return false;
}

int AudioSystem::CountPlays(std::string_view clip, std::string_view group) const {
    return static_cast<int>(std::count_if(plays_.begin(), plays_.end(), [&](const PlayRecord& p) {
        // An empty group matches plays on every group.
        return p.clip == clip && (group.empty() || p.group == group);
    }));
}

float AudioSystem::GroupGain(const AudioMixerGroup* group) {
    return (group ? *group : mixer_.master()).EffectiveGain();
}

// Needs a non-null clip, since its name is read here. The record is stored before the voice
// starts, so a play dropped for lack of a voice still counts in plays_ and CountPlays.
VoiceId AudioSystem::StartVoice(const AudioSource& source, AudioClipRef clip, float volume,
                                bool loop, bool oneShot) {
    const AudioMixerGroup& group =
        source.outputAudioMixerGroup ? *source.outputAudioMixerGroup : mixer_.master();
    const float effective = volume * group.EffectiveGain();
    PlayRecord record;
    record.clip = clip->name;
    record.group = group.name();
    record.source = source.object().name();
    record.volume = volume;
    record.effectiveVolume = effective;
    record.oneShot = oneShot;
    record.loop = loop;
    record.time = engine().time().time;
    record.realtime = engine().time().realtime;
    plays_.push_back(std::move(record));
    // Play number 4001 pushes out the oldest record, so counts cover the kept ones.
    while (plays_.size() > kKeptPlays) {
        plays_.pop_front();
    }
    const VoiceId id = voices_.Start(std::move(clip), effective, loop);
    if (id == 0) {
        // Takes the name from the record because clip has been moved from.
        Log::Warning("sound: every voice is busy, dropped \"" + plays_.back().clip + "\"");
    }
    return id;
}

void AudioSystem::Register(AudioSource& source) {
    // Registering twice keeps one entry, so a source is refreshed once a frame.
    if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) {
        sources_.push_back(&source);
    }
}

void AudioSystem::Unregister(AudioSource& source) {
    std::erase(sources_, &source);
}

void AudioSystem::LateFrame() {
    // RefreshVoices must not register or unregister sources, as that would change the vector
    // during the loop.
    for (AudioSource* source : sources_) {
        source->RefreshVoices();
    }
}

void AudioSystem::EndOfFrame() {
    output_->Advance(engine().time().unscaledDeltaTime);
}

void AudioSystem::OnApplicationPause(bool paused) {
    output_->SetPaused(paused);
}

}  // namespace engine
