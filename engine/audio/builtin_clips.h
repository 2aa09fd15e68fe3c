#pragma once

#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

// The game's sounds, synthesised from short recipes, each the first time it is asked for, then
// shared for the rest of the process. PrepareInBackground synthesises the ones not yet made on
// another thread (the splash starts it, so play finds them ready); asking for a clip meanwhile
// waits for that work. The splash's "chime" and the menu's "menu_music" are kept only while
// something holds them and are made again when asked for after that. The clips:
// "tap", "slither", "coin", "bump", "win", "lose", "confetti", "trap_step", "trap_snap",
// "counter_tick" (looping), "music" (looping), "button", "chime" (the splash) and "menu_music"
// (looping).
class BuiltinClips {
  public:
    // Null (and a warning in the log) for a name that is not one of the above.
    static AudioClipRef Get(std::string_view name);
    static std::vector<AudioClipRef> All();
    static void PrepareInBackground();
};

}  // namespace engine
