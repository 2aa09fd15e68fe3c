/*
 * Plays built-in clips through two sources routed to different mixer groups, then checks three
 * views of the result: the log of plays, the number of active voices and what each source reports.
 * The log records starts, so a play stays in it after its sound ends, while the voice count
 * follows what is active now. Mixer parameters change loudness only, and muted voices go on
 * running.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/builtin_clips.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::AudioSource;
using engine::BuiltinClips;

// A music source and a sound-effects source on the game's mixer, run through the real frame loop
// with the null output.
class AudioTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::AudioMixer& mixer = audio().mixer();
        music = engine().CreateObject("BGM")->AddComponent<AudioSource>();
        music->clip = BuiltinClips::Get("music");
        music->loop = true;
        music->outputAudioMixerGroup = &mixer.music();
        sfx = engine().CreateObject("audioSource")->AddComponent<AudioSource>();
        sfx->outputAudioMixerGroup = mixer.FindGroup("SFX");
    }
    engine::AudioSystem& audio() { return engine().System<engine::AudioSystem>(); }

    AudioSource* music = nullptr;
    AudioSource* sfx = nullptr;
};

TEST_F(AudioTest, OneShotOnTheSfxGroupIsRecorded) {
    // Moves the clock off zero, so the recorded time of 3/60 s shows that the play was stamped
    // with the current time.
    Frames(3);
    sfx->volume = 0.5f;
    sfx->PlayOneShot(BuiltinClips::Get("coin"), 0.8f);
    ASSERT_EQ(audio().plays().size(), 1u);
    const engine::PlayRecord& play = audio().plays().front();
    EXPECT_EQ(play.clip, "coin");
    EXPECT_EQ(play.group, "SFX");
    EXPECT_EQ(play.source, "audioSource");
    EXPECT_TRUE(play.oneShot);
    // Source volume times one-shot scale: 0.5 * 0.8 = 0.4. The effective volume is equal because
    // the mixer takes nothing off.
    EXPECT_FLOAT_EQ(play.volume, 0.4f);
    EXPECT_FLOAT_EQ(play.effectiveVolume, 0.4f);
    EXPECT_NEAR(play.realtime, 3.0 / 60.0, 1e-9);
    EXPECT_EQ(audio().CountPlays("coin", "SFX"), 1);
    EXPECT_EQ(audio().CountPlays("coin", "Music"), 0);
    EXPECT_EQ(audio().voices().activeCount(), 1);
}

TEST_F(AudioTest, MusicParameterAtMinus80SilencesMusicSourcesOnly) {
    music->Play();
    sfx->clip = BuiltinClips::Get("counter_tick");
    // Looping keeps the effect sounding through the later frames, so the count of two voices does
    // not depend on the clip's length.
    sfx->loop = true;
    sfx->Play();
    Frames(1);

    ASSERT_TRUE(audio().mixer().SetFloat("Music", -80.0f));
    Frames(1);
    // By the usual decibel formula -80 dB is a gain of 0.0001, which this comparison would reject;
    // the mixer has to give true zero.
    EXPECT_FLOAT_EQ(music->effectiveVolume(), 0.0f);
    EXPECT_FLOAT_EQ(sfx->effectiveVolume(), 1.0f);
    // The voice itself is muted, not just the number the source reports.
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(audio().voices().activeCount(), 2);
    float db = 1.0f;
    ASSERT_TRUE(audio().mixer().GetFloat("Music", db));
    EXPECT_FLOAT_EQ(db, -80.0f);

    // A music source started while muted starts silent, and 0 dB brings it back.
    sfx->Stop();
    music->Play();
    EXPECT_FLOAT_EQ(audio().plays().back().effectiveVolume, 0.0f);
    audio().mixer().SetFloat("Music", 0.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(music->effectiveVolume(), 1.0f);
}

TEST_F(AudioTest, SoundParameterMutesEffectsAndLeavesMusic) {
    music->Play();
    audio().mixer().SetFloat("Sound", -80.0f);
    sfx->PlayOneShot(BuiltinClips::Get("tap"));
    Frames(1);
    EXPECT_FLOAT_EQ(audio().plays().back().effectiveVolume, 0.0f);
    EXPECT_FLOAT_EQ(sfx->effectiveVolume(), 0.0f);
    EXPECT_FLOAT_EQ(music->effectiveVolume(), 1.0f);
    // SetFloat reports false for a name that is not a mixer parameter.
    EXPECT_FALSE(audio().mixer().SetFloat("Voices", 0.0f));
}

TEST_F(AudioTest, ClipsPlayForTheirLengthUnlessLooping) {
    sfx->clip = BuiltinClips::Get("lose");
    sfx->Play();
    music->Play();
    // Checked 0.05 s before the clip's end and, after the next 0.1 s, 0.05 s beyond it.
    RunFor(sfx->clip->length() - 0.05);
    EXPECT_TRUE(sfx->isPlaying());
    RunFor(0.1);
    EXPECT_FALSE(sfx->isPlaying());
    // The music has now run for longer than its own clip, so it must have wrapped around.
    RunFor(music->clip->length());
    EXPECT_TRUE(music->isPlaying());
}

TEST_F(AudioTest, PauseHoldsThePlaceAndPlayResumesFromIt) {
    music->Play();
    RunFor(1.0);
    music->Pause();
    const double at = music->time();
    EXPECT_NEAR(at, 1.0, 0.02);
    EXPECT_FALSE(music->isPlaying());
    RunFor(2.0);
    // Two seconds pass while paused, yet the position must not move at all.
    EXPECT_DOUBLE_EQ(music->time(), at);
    music->Play();
    EXPECT_TRUE(music->isPlaying());
    RunFor(0.5);
    EXPECT_NEAR(music->time(), at + 0.5, 0.02);
    // Resuming is not a new play.
    EXPECT_EQ(audio().CountPlays("music"), 1);
}

TEST_F(AudioTest, StopAndDestroySilenceEverythingTheSourcePlays) {
    sfx->clip = BuiltinClips::Get("counter_tick");
    sfx->loop = true;
    sfx->Play();
    // A one-shot gets a voice of its own beside the source's clip, hence two voices, and Stop must
    // end both.
    sfx->PlayOneShot(BuiltinClips::Get("win"));
    EXPECT_EQ(audio().voices().activeCount(), 2);
    sfx->Stop();
    EXPECT_EQ(audio().voices().activeCount(), 0);

    music->Play();
    music->PlayOneShot(BuiltinClips::Get("confetti"));
    engine().Destroy(&music->object());
    // The voices are counted after a frame has run, not straight after Destroy.
    Frames(1);
    EXPECT_EQ(audio().voices().activeCount(), 0);
}

TEST_F(AudioTest, DisabledSourcePlaysNothing) {
    sfx->SetEnabled(false);
    sfx->PlayOneShot(BuiltinClips::Get("tap"));
    // A disabled source leaves no entry in the log either, so the request is dropped rather than
    // played silently.
    EXPECT_TRUE(audio().plays().empty());
    EXPECT_EQ(audio().voices().activeCount(), 0);
}

TEST_F(AudioTest, PlayOnAwakeStartsWhenEnabled) {
    auto* object = engine().CreateObject("jingle");
    // Kept inactive until the clip and playOnAwake are set, since activation is what starts the
    // sound.
    object->SetActive(false);
    auto* source = object->AddComponent<AudioSource>();
    source->clip = BuiltinClips::Get("win");
    source->playOnAwake = true;
    EXPECT_EQ(audio().CountPlays("win"), 0);
    object->SetActive(true);
    EXPECT_TRUE(source->isPlaying());
    // No mixer group was assigned to this source, so its play is recorded under "Master".
    EXPECT_EQ(audio().plays().back().group, "Master");
}

}  // namespace
