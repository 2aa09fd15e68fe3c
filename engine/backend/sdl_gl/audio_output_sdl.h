#pragma once

#include <cstdint>

#include "engine/audio/audio_output.h"

namespace engine {

// Sound through an SDL audio device: 44.1 kHz float stereo, which SDL converts to whatever the
// device wants. The device's thread pulls mixed blocks straight from the voice mixer.
class SdlAudioOutput : public AudioOutput {
  public:
    SdlAudioOutput() = default;
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    bool Open(VoiceMixer& voices) override;
    void Advance(double /*realSeconds*/) override {}
    void SetPaused(bool paused) override;
    const char* name() const override { return "sdl"; }

  private:
    std::uint32_t device_ = 0;
    bool subsystemStarted_ = false;
};

}  // namespace engine
