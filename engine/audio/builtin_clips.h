#pragma once

#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

// The game's sounds, synthesised from short recipes the first time any is asked for (the app
// asks at start-up), then shared for the rest of the process:
// "tap", "slither", "coin", "bump", "win", "lose", "confetti", "trap_step", "trap_snap",
// "counter_tick" (looping), "music" (looping), "button", "chime" (the splash) and "menu_music"
// (looping).
class BuiltinClips {
  public:
    // Null (and a warning in the log) for a name that is not one of the above.
    static AudioClipRef Get(std::string_view name);
    static const std::vector<AudioClipRef>& All();
    static void Preload() { All(); }
};

}  // namespace engine
