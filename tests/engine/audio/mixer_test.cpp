/*
 * Checks the two halves of mixing: the decibel volumes of the groups, and the voices that are
 * summed into interleaved stereo blocks. The voice tests call Render or Advance directly, so no
 * audio device is needed and the length of each block is exact. A voice is known by the id that
 * Start returns, and its gain, position and end are followed through that id.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/builtin_clips.h"
#include "engine/audio/voice_mixer.h"

namespace {

using engine::AudioMixer;
using engine::VoiceMixer;

TEST(DecibelsTest, ConvertsAndSilencesAtTheFloor) {
    struct Case {
        float db;
        float gain;
    };
    // -79.9 dB gives 10^(-79.9/20) = 1.0116e-4, while -80 dB must give 0 and not the 1e-4 of the
    // formula; the 1e-5 tolerance tells them apart.
    const Case cases[] = {{0.0f, 1.0f},   {-6.0206f, 0.5f}, {-20.0f, 0.1f}, {-79.9f, 1.0116e-4f},
                          {-80.0f, 0.0f}, {-144.0f, 0.0f},  {6.0206f, 2.0f}};
    for (const Case& c : cases) {
        EXPECT_NEAR(AudioMixer::DecibelsToGain(c.db), c.gain, 1e-5f) << c.db << " dB";
    }
}

TEST(AudioMixerTest, GroupGainIncludesTheMaster) {
    AudioMixer mixer;
    mixer.SetGroupVolume(mixer.master(), -6.0206f);
    mixer.SetFloat("Sound", -6.0206f);
    // 0.5 for the group times 0.5 for the master; the music group has just the master's 0.5.
    EXPECT_NEAR(mixer.sfx().EffectiveGain(), 0.25f, 1e-5f);
    EXPECT_NEAR(mixer.music().EffectiveGain(), 0.5f, 1e-5f);
    EXPECT_EQ(mixer.FindGroup("Music"), &mixer.music());
    EXPECT_EQ(mixer.FindGroup("Nope"), nullptr);
}

// Mixing a block with a voice muted must give exactly the block without that voice.
TEST(VoiceMixerTest, MutedVoiceAddsNothingToTheMix) {
    constexpr int kFrames = 512;
    auto render = [](bool withMusic, float musicGain) {
        VoiceMixer voices;
        const engine::VoiceId music =
            withMusic ? voices.Start(engine::BuiltinClips::Get("music"), musicGain, true) : 0;
        voices.Start(engine::BuiltinClips::Get("coin"), 1.0f, false);
        std::vector<float> out(2 * kFrames);
        voices.SetGain(music, musicGain);
        voices.Render(out.data(), kFrames);
        voices.Render(out.data(), kFrames);  // second block: the gain ramp is over
        return out;
    };
    const std::vector<float> alone = render(false, 0.0f);
    EXPECT_EQ(render(true, 0.0f), alone);
    // Guards the check above, which would also pass if the music clip were silent.
    EXPECT_NE(render(true, 1.0f), alone);
}

TEST(VoiceMixerTest, GainChangeRampsAcrossOneBlock) {
    VoiceMixer voices;
    auto clip = std::make_shared<engine::AudioClip>();
    clip->samples.assign(1000, 0.5f);
    const engine::VoiceId id = voices.Start(clip, 1.0f, true);
    voices.SetGain(id, 0.0f);
    std::vector<float> out(2 * 100);
    voices.Render(out.data(), 100);
    EXPECT_FLOAT_EQ(out[0], 0.5f);
    // Halfway down the ramp the sample is near 0.5 * 0.5 = 0.25; at frame 99 of 100 it is near
    // 0.005.
    EXPECT_GT(out[2 * 50], 0.2f);
    EXPECT_LT(out[2 * 99], 0.01f);
    voices.Render(out.data(), 100);
    EXPECT_FLOAT_EQ(out[0], 0.0f);
}

TEST(VoiceMixerTest, EndsShortClipsLoopsLongOnesAndRefusesWhenFull) {
    VoiceMixer voices;
    auto clip = std::make_shared<engine::AudioClip>();
    clip->samples.assign(100, 0.1f);
    const engine::VoiceId once = voices.Start(clip, 1.0f, false);
    const engine::VoiceId looped = voices.Start(clip, 1.0f, true);
    voices.Advance(150);
    EXPECT_FALSE(voices.IsActive(once));
    EXPECT_TRUE(voices.IsActive(looped));
    EXPECT_NEAR(voices.Position(looped), 50.0 / clip->sampleRate, 1e-12);

    // Starts at 1 because the looped voice still holds a slot, while the one-shot has given its
    // slot back.
    for (int i = 1; i < VoiceMixer::kMaxVoices; ++i) {
        EXPECT_NE(voices.Start(clip, 1.0f, true), 0u);
    }
    EXPECT_EQ(voices.Start(clip, 1.0f, true), 0u);
    voices.Stop(looped);
    EXPECT_NE(voices.Start(clip, 1.0f, true), 0u);
    // An id is never reused, so a stale one cannot touch the voice now in its slot.
    EXPECT_FALSE(voices.IsActive(looped));
}

}  // namespace
