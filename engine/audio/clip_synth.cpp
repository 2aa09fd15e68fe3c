/*
 * Renders a recipe of notes into an audio clip's float samples. Synthesize sizes a silent buffer,
 * AddNote adds each note into it, and the sum is clamped at the end. Each note gets its own noise,
 * envelope and sine state, so the result depends on the recipe alone. The two walk classes replace
 * per-sample exp() and sin() calls with running products, which ties them to being called sample
 * by sample in order.
 */
#include "engine/audio/clip_synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace engine {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kEdgeFade = 0.004;  // seconds

double Oscillator(Wave wave, double phase) {
    if (wave == Wave::Triangle) {
        const double x = phase / kTwoPi;  // 0..1
        // Phase 0 gives -1, a quarter turn 0, half a turn 1 and three quarters 0 again.
        return 4.0 * std::abs(x - std::floor(x + 0.5)) - 1.0;
    }
    return std::sin(phase);
}

// A fixed generator so a recipe always gives the same samples, whatever the run's seed.
class NoiseSource {
  public:
    float Next() {
        // Relies on unsigned 32-bit wraparound.
        state_ = state_ * 1664525u + 1013904223u;
        // The top 24 bits fit a float exactly, so the result runs from -1 up to just below 1.
        return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
    }

  private:
    std::uint32_t state_ = 22222u;
};

// The envelope sample by sample: the decay advances by one factor a sample instead of an exp()
// each, restarting from the exact value every few thousand samples so rounding cannot pile up.
class EnvelopeWalk {
  public:
    // Keeps a reference to the note, which must outlive the walk. The 1e-4 floor prevents a
    // division by zero when decay is 0.
    EnvelopeWalk(const SynthNote& n, int rate)
        : note_(n), rate_(rate), step_(std::exp(-1.0 / (std::max(n.decay, 1e-4) * rate))) {}

    // Call with i rising by one: past the attack, each call applies one decay step whatever i is.
    double At(std::int64_t i) {
        const double t = static_cast<double>(i) / rate_;
        double env = 0.0;
        // With an attack of 0 this is never true, so the division is not reached.
        if (t < note_.attack) {
            env = t / note_.attack;
        } else {
            // A negative exactAt_ marks the first sample past the attack. It is computed exactly
            // because the attack may end between two samples.
            if (i - exactAt_ >= kResync || exactAt_ < 0) {
                decayed_ = std::exp(-(t - note_.attack) / std::max(note_.decay, 1e-4));
                exactAt_ = i;
            } else {
                decayed_ *= step_;
            }
            env = decayed_;
        }
        const double tail = note_.duration - t;
        // Scales whatever the envelope holds, even during the attack: 2 ms before the end the
        // level is halved.
        if (tail < kEdgeFade) {
            env *= std::max(tail, 0.0) / kEdgeFade;
        }
        return env;
    }

  private:
    static constexpr std::int64_t kResync = 4096;
    const SynthNote& note_;
    int rate_;
    double step_;
    double decayed_ = 0.0;
    std::int64_t exactAt_ = -1;
};

// A sine held at one pitch, turned by a fixed rotation a sample instead of a sin() each, and put
// back on the exact phase every few thousand samples.
class SineWalk {
  public:
    explicit SineWalk(double radiansPerSample)
        : step_(radiansPerSample), cosStep_(std::cos(step_)), sinStep_(std::sin(step_)) {}

    double At(std::int64_t i) {
        if (i - exactAt_ >= kResync || exactAt_ < 0) {
            const double phase = std::fmod(step_ * static_cast<double>(i), kTwoPi);
            c_ = std::cos(phase);
            s_ = std::sin(phase);
            exactAt_ = i;
        } else {
            // Angle addition formulas. The new cosine waits in a local because the sine update
            // still needs the old one.
            const double c = c_ * cosStep_ - s_ * sinStep_;
            s_ = s_ * cosStep_ + c_ * sinStep_;
            c_ = c;
        }
        return s_;
    }

  private:
    static constexpr std::int64_t kResync = 4096;
    double step_;
    double cosStep_;
    double sinStep_;
    double c_ = 1.0;
    double s_ = 0.0;
    std::int64_t exactAt_ = -1;
};

// Adds to what out already holds, so notes overlap freely. With wrap, out must not be empty
// because of the modulo.
void AddNote(const SynthNote& n, int rate, bool wrap, std::vector<float>& out) {
    const auto total = static_cast<std::int64_t>(out.size());
    const auto first = static_cast<std::int64_t>(std::llround(n.start * rate));
    const auto count = static_cast<std::int64_t>(std::llround(n.duration * rate));
    const double endHz = n.endFrequency > 0.0 ? n.endFrequency : n.frequency;
    const bool heldSine = n.wave == Wave::Sine && endHz == n.frequency;
    NoiseSource noise;
    EnvelopeWalk envelope(n, rate);
    SineWalk sine(kTwoPi * n.frequency / rate);
    double phase = 0.0;
    double lowpass = 0.0;
    for (std::int64_t i = 0; i < count; ++i) {
        std::int64_t at = first + i;
        if (at >= total) {
            if (!wrap) {
                break;
            }
            // In a 100-sample loop, a 20-sample note starting at 90 puts its last 10 samples on 0
            // to 9.
            at %= total;
        }
        const double t = static_cast<double>(i) / rate;
        double v = 0.0;
        if (heldSine) {
            v = sine.At(i);
        } else {
            // The glide is linear in Hz: from 820 to 1040 it passes 930 halfway through.
            const double hz = n.frequency + (endHz - n.frequency) * (t / n.duration);
            if (n.wave == Wave::Noise) {
                const double a = 1.0 - std::exp(-kTwoPi * hz / rate);
                // One-pole low-pass: the output moves a fraction a toward each new noise value,
                // and a lower cutoff makes that fraction smaller.
                lowpass += a * (noise.Next() - lowpass);
                v = lowpass;
            } else {
                v = Oscillator(n.wave, phase);
                // Phase is accumulated from the current pitch, so a glide bends the wave without
                // jumps.
                phase = std::fmod(phase + kTwoPi * hz / rate, kTwoPi);
            }
        }
        out[static_cast<std::size_t>(at)] += static_cast<float>(v * envelope.At(i)) * n.gain;
    }
}

}  // namespace

double MidiToHz(double note) {
    // Twelve notes double the frequency: 81 gives 880 Hz.
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

AudioClip Synthesize(const ClipRecipe& recipe) {
    AudioClip clip;
    clip.name = recipe.name;
    clip.seamlessLoop = recipe.loop;
    clip.samples.assign(static_cast<std::size_t>(std::llround(recipe.length * clip.sampleRate)),
                        0.0f);
    // A clip that rounds to no samples returns here, before AddNote could take a modulo by zero.
    if (clip.samples.empty()) {
        return clip;
    }
    for (const SynthNote& note : recipe.notes) {
        AddNote(note, clip.sampleRate, recipe.loop, clip.samples);
    }
    // Clamped after all notes are in, so the order of notes does not decide what gets cut.
    for (float& s : clip.samples) {
        s = std::clamp(s, -1.0f, 1.0f);
    }
    return clip;
}

// Leaves endFrequency at 0, which AddNote reads as a held pitch.
SynthNote Tone(double start, double duration, double midi, float gain, Wave wave, double decay) {
    SynthNote n;
    n.start = start;
    n.duration = duration;
    n.frequency = MidiToHz(midi);
    n.gain = gain;
    n.wave = wave;
    n.decay = decay;
    return n;
}

// A toHz of 0 or less holds fromHz instead of gliding.
SynthNote Glide(double start, double duration, double fromHz, double toHz, float gain, Wave wave,
                double decay) {
    SynthNote n;
    n.start = start;
    n.duration = duration;
    n.frequency = fromHz;
    n.endFrequency = toHz;
    n.gain = gain;
    n.wave = wave;
    n.decay = decay;
    return n;
}

}  // namespace engine
