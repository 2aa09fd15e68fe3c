#include "engine/audio/clip_synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace engine {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kEdgeFade = 0.004;  // seconds

double Envelope(const SynthNote& n, double t) {
    double env = t < n.attack ? t / n.attack : std::exp(-(t - n.attack) / std::max(n.decay, 1e-4));
    const double tail = n.duration - t;
    if (tail < kEdgeFade) {
        env *= std::max(tail, 0.0) / kEdgeFade;
    }
    return env;
}

double Oscillator(Wave wave, double phase) {
    if (wave == Wave::Triangle) {
        const double x = phase / kTwoPi;  // 0..1
        return 4.0 * std::abs(x - std::floor(x + 0.5)) - 1.0;
    }
    return std::sin(phase);
}

// A fixed generator so a recipe always gives the same samples, whatever the run's seed.
class NoiseSource {
  public:
    float Next() {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
    }

  private:
    std::uint32_t state_ = 22222u;
};

void AddNote(const SynthNote& n, int rate, bool wrap, std::vector<float>& out) {
    const auto total = static_cast<std::int64_t>(out.size());
    const auto first = static_cast<std::int64_t>(std::llround(n.start * rate));
    const auto count = static_cast<std::int64_t>(std::llround(n.duration * rate));
    const double endHz = n.endFrequency > 0.0 ? n.endFrequency : n.frequency;
    NoiseSource noise;
    double phase = 0.0;
    double lowpass = 0.0;
    for (std::int64_t i = 0; i < count; ++i) {
        std::int64_t at = first + i;
        if (at >= total) {
            if (!wrap) {
                break;
            }
            at %= total;
        }
        const double t = static_cast<double>(i) / rate;
        const double hz = n.frequency + (endHz - n.frequency) * (t / n.duration);
        double v = 0.0;
        if (n.wave == Wave::Noise) {
            const double a = 1.0 - std::exp(-kTwoPi * hz / rate);
            lowpass += a * (noise.Next() - lowpass);
            v = lowpass;
        } else {
            v = Oscillator(n.wave, phase);
            phase = std::fmod(phase + kTwoPi * hz / rate, kTwoPi);
        }
        out[static_cast<std::size_t>(at)] += static_cast<float>(v * Envelope(n, t)) * n.gain;
    }
}

}  // namespace

double MidiToHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

AudioClip Synthesize(const ClipRecipe& recipe) {
    AudioClip clip;
    clip.name = recipe.name;
    clip.seamlessLoop = recipe.loop;
    clip.samples.assign(static_cast<std::size_t>(std::llround(recipe.length * clip.sampleRate)),
                        0.0f);
    if (clip.samples.empty()) {
        return clip;
    }
    for (const SynthNote& note : recipe.notes) {
        AddNote(note, clip.sampleRate, recipe.loop, clip.samples);
    }
    for (float& s : clip.samples) {
        s = std::clamp(s, -1.0f, 1.0f);
    }
    return clip;
}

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
