#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/builtin_clips.h"

namespace {

struct ClipCase {
    const char* name;
    bool loops;
};

const ClipCase kClips[] = {{"tap", false},         {"slither", false},   {"coin", false},
                           {"bump", false},        {"win", false},       {"lose", false},
                           {"confetti", false},    {"trap_step", false}, {"trap_snap", false},
                           {"counter_tick", true}, {"music", true},      {"button", false},
                           {"chime", false},       {"menu_music", true}};

// The menu's sounds are let go once nothing plays them and come back sample for sample; play's
// sounds stay made, so a level never waits for one.
TEST(BuiltinClipsTest, MenuSoundsAreMadeAgainWhenNeededAndPlaySoundsStay) {
    for (const char* name : {"menu_music", "chime"}) {
        std::weak_ptr<const engine::AudioClip> letGo;
        std::vector<float> first;
        {
            const engine::AudioClipRef clip = engine::BuiltinClips::Get(name);
            ASSERT_NE(clip, nullptr) << name;
            // As the splash does: its chime plays while the rest are made on another thread.
            engine::BuiltinClips::PrepareInBackground();
            EXPECT_NE(engine::BuiltinClips::Get("tap"), nullptr);
            EXPECT_EQ(engine::BuiltinClips::Get(name), clip) << name << ": one clip while held";
            first = clip->samples;
            letGo = clip;
        }
        EXPECT_TRUE(letGo.expired()) << name;
        EXPECT_EQ(engine::BuiltinClips::Get(name)->samples, first) << name;
    }
    std::weak_ptr<const engine::AudioClip> music;
    { music = engine::BuiltinClips::Get("music"); }
    EXPECT_FALSE(music.expired());
}

class BuiltinClipTest : public ::testing::TestWithParam<ClipCase> {};

TEST_P(BuiltinClipTest, IsAudibleWithinRangeAndEndsQuietly) {
    const engine::AudioClipRef clip = engine::BuiltinClips::Get(GetParam().name);
    ASSERT_NE(clip, nullptr);
    ASSERT_FALSE(clip->samples.empty());
    EXPECT_EQ(clip->seamlessLoop, GetParam().loops);
    float peak = 0.0f;
    double energy = 0.0;
    for (float s : clip->samples) {
        peak = std::max(peak, std::abs(s));
        energy += static_cast<double>(s) * s;
    }
    const double rms = std::sqrt(energy / static_cast<double>(clip->samples.size()));
    EXPECT_GT(rms, 0.003) << "too quiet to hear";
    EXPECT_LT(peak, 0.95f) << "loud enough to clip when mixed";
    if (!GetParam().loops) {
        // A one-shot that stops mid-waveform clicks.
        EXPECT_LT(std::abs(clip->samples.back()), 0.01f);
        EXPECT_LT(clip->length(), 2.0);
    } else {
        // The wrap from the end to the start is as smooth as any step inside the clip.
        float largestStep = 0.0f;
        for (std::size_t i = 1; i < clip->samples.size(); ++i) {
            largestStep = std::max(largestStep, std::abs(clip->samples[i] - clip->samples[i - 1]));
        }
        EXPECT_LE(std::abs(clip->samples.front() - clip->samples.back()), largestStep);
    }
}

INSTANTIATE_TEST_SUITE_P(Sounds, BuiltinClipTest, ::testing::ValuesIn(kClips),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(BuiltinClipsTest, UnknownNameGivesNoClipAndTheSameClipIsShared) {
    EXPECT_EQ(engine::BuiltinClips::Get("fanfare"), nullptr);
    EXPECT_EQ(engine::BuiltinClips::Get("coin"), engine::BuiltinClips::Get("coin"));
    EXPECT_EQ(engine::BuiltinClips::All().size(), std::size(kClips));
}

}  // namespace
