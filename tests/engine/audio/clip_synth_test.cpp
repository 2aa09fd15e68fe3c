/*
 * Checks the note synthesiser against a slow reference. Each case is a clip of one note that
 * Synthesize renders and PlainNote computes again from the closed formula, at the sample rate the
 * clip reports. The two buffers must have the same length and differ by less than 1e-5 at the
 * worst sample, so an error that builds up along a long note shows as well as a wrong start,
 * envelope or cut-off.
 */
#include "engine/audio/clip_synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace {

// One note written out the plain way: a sin() and an exp() for every sample. The synthesiser
// walks held notes by rotation and running factors; it must land on the same samples.
std::vector<float> PlainNote(const engine::SynthNote& n, double length, int rate) {
    constexpr double kTwoPi = 2.0 * std::numbers::pi;
    std::vector<float> out(static_cast<std::size_t>(std::llround(length * rate)), 0.0f);
    const auto first = std::llround(n.start * rate);
    const auto count = std::llround(n.duration * rate);
    // The second bound cuts a note that outlasts its clip: one that starts at 0.2 s and lasts 1 s
    // in a 0.7 s clip stops after 0.5 s.
    for (std::int64_t i = 0; i < count && first + i < static_cast<std::int64_t>(out.size()); ++i) {
        const double t = static_cast<double>(i) / rate;
        // With an attack of zero the division is skipped, since no t is below 0, and the decay
        // starts from 1 at once.
        double env = t < n.attack ? t / n.attack : std::exp(-(t - n.attack) / n.decay);
        if (n.duration - t < 0.004) {
            env *= std::max(n.duration - t, 0.0) / 0.004;
        }
        const double phase = kTwoPi * n.frequency * static_cast<double>(i) / rate;
        double v = std::sin(phase);
        if (n.wave == engine::Wave::Triangle) {
            // Turns the position in the cycle into a triangle: x = 0 gives -1, 0.25 gives 0, 0.5
            // gives 1, then it falls again.
            const double x = phase / kTwoPi;
            v = 4.0 * std::abs(x - std::floor(x + 0.5)) - 1.0;
        }
        out[static_cast<std::size_t>(first + i)] =
            std::clamp(static_cast<float>(v * env) * n.gain, -1.0f, 1.0f);
    }
    return out;
}

struct NoteCase {
    const char* what;
    engine::SynthNote note;
    double length;
};

TEST(ClipSynthTest, HeldNotesMatchThePlainFormulaSampleForSample) {
    engine::SynthNote pad = engine::Tone(0.5, 3.4, 53, 0.05f, engine::Wave::Sine, 4.0);
    pad.attack = 0.6;
    const NoteCase cases[] = {
        {"long pad past many restarts of the walk", pad, 4.0},
        {"short bell", engine::Tone(0.0, 0.3, 84, 0.4f, engine::Wave::Sine, 0.05), 0.5},
        {"high note, fast decay", engine::Tone(0.1, 1.0, 108, 0.9f, engine::Wave::Sine, 0.01), 1.2},
        {"triangle bass", engine::Tone(0.0, 2.25, 41, 0.1f, engine::Wave::Triangle, 0.8), 2.5},
        {"cut off by the clip's end", engine::Tone(0.2, 1.0, 69, 0.3f, engine::Wave::Sine, 0.5),
         0.7},
    };
    for (const NoteCase& c : cases) {
        const engine::AudioClip clip = engine::Synthesize({"case", c.length, false, {c.note}});
        const std::vector<float> plain = PlainNote(c.note, c.length, clip.sampleRate);
        // Stops on a size mismatch, because the loop below indexes both buffers by the plain one's
        // size.
        ASSERT_EQ(clip.samples.size(), plain.size()) << c.what;
        float worst = 0.0f;
        std::size_t worstAt = 0;
        for (std::size_t i = 0; i < plain.size(); ++i) {
            const float d = std::abs(clip.samples[i] - plain[i]);
            if (d > worst) {
                worst = d;
                worstAt = i;
            }
        }
        EXPECT_LT(worst, 1e-5f) << c.what << ": sample " << worstAt;
    }
}

}  // namespace
