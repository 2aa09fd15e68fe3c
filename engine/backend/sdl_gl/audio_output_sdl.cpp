/*
 * Starts the audio subsystem, opens a device and lets its callback draw float stereo from the
 * mixer. A failure is logged and returned as false, and the destructor undoes whatever had been
 * started.
 */
#include "engine/backend/sdl_gl/audio_output_sdl.h"

#include <string>

#include <SDL.h>

#include "engine/audio/voice_mixer.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// Small enough that a tap's sound starts within ~12 ms, large enough not to starve.
constexpr int kBlockFrames = 512;

void Pull(void* userdata, Uint8* stream, int bytes) {
    auto* voices = static_cast<VoiceMixer*>(userdata);
    // A stereo frame is two floats, 8 bytes, so 4096 bytes ask for 512 frames.
    const int frames = bytes / static_cast<int>(2 * sizeof(float));
    voices->Render(reinterpret_cast<float*>(stream), frames);
}

}  // namespace

SdlAudioOutput::~SdlAudioOutput() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);
    }
    if (subsystemStarted_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

bool SdlAudioOutput::Open(VoiceMixer& voices) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("sound: no audio: ") + SDL_GetError());
        return false;
    }
    subsystemStarted_ = true;
    SDL_AudioSpec want{};
    want.freq = VoiceMixer::kRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = kBlockFrames;
    want.callback = Pull;
    // The callback keeps this raw pointer, so the mixer must outlive the open device.
    want.userdata = &voices;
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        Log::Warning(std::string("sound: no audio device: ") + SDL_GetError());
        return false;
    }
    // SDL opens devices paused; nothing is pulled until this call.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudioOutput::SetPaused(bool paused) {
    if (device_ != 0) {
        SDL_PauseAudioDevice(device_, paused ? 1 : 0);
    }
}

}  // namespace engine
