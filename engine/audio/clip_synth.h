#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

enum class Wave { Sine, Triangle, Noise };

// One voice of a recipe. The envelope rises over `attack`, then decays exponentially with time
// constant `decay`, and fades out over the last few milliseconds of `duration` so nothing clicks.
// For Noise, `frequency` is the cutoff of the low-pass that softens it.
struct SynthNote {
    double start = 0.0;         // seconds into the clip
    double duration = 0.1;      // seconds
    double frequency = 440.0;   // Hz at the start
    double endFrequency = 0.0;  // Hz at the end, gliding; 0 keeps the start frequency
    float gain = 0.3f;
    Wave wave = Wave::Sine;
    double attack = 0.005;
    double decay = 0.1;
};

// A short procedural sound: notes mixed into `length` seconds. A looping recipe wraps what runs
// past the end back onto the start, so its loop point is seamless.
struct ClipRecipe {
    std::string name;
    double length = 0.5;
    bool loop = false;
    std::vector<SynthNote> notes;
};

AudioClip Synthesize(const ClipRecipe& recipe);

// Equal-tempered pitch of a MIDI note number (69 = A4 = 440 Hz).
double MidiToHz(double note);

// A note held at one pitch, given as a MIDI note number.
SynthNote Tone(double start, double duration, double midi, float gain, Wave wave = Wave::Sine,
               double decay = 0.1);

// A note gliding from one frequency to another.
SynthNote Glide(double start, double duration, double fromHz, double toHz, float gain,
                Wave wave = Wave::Sine, double decay = 0.1);

}  // namespace engine
