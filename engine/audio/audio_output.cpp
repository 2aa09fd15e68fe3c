#include "engine/audio/audio_output.h"

#include <cmath>

#include "engine/audio/voice_mixer.h"

namespace engine {

void NullAudioOutput::Advance(double realSeconds) {
    if (!voices_ || realSeconds <= 0.0) {
        return;
    }
    // Frames of 1/60 s are not whole samples; carry the remainder so no time is lost.
    pendingFrames_ += realSeconds * VoiceMixer::kRate;
    const double whole = std::floor(pendingFrames_);
    pendingFrames_ -= whole;
    voices_->Advance(static_cast<int>(whole));
}

}  // namespace engine
