#include <cstdlib>

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/builtin_clips.h"
#include "engine/backend/sdl_gl/audio_output_sdl.h"
#include "tests/support/engine_fixture.h"

namespace {

// SDL's dummy driver runs a real device thread without sound hardware, so this checks that the
// device pulls the voices on its own while no frame runs.
class SdlOutputTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        EngineTest::SetUp();
    }
};

TEST_F(SdlOutputTest, DeviceThreadPlaysVoicesWithoutFrames) {
    auto& audio = engine().System<engine::AudioSystem>();
    ASSERT_TRUE(audio.SetOutput(std::make_unique<engine::SdlAudioOutput>()));
    EXPECT_STREQ(audio.output().name(), "sdl");
    auto* source = engine().CreateObject("BGM")->AddComponent<engine::AudioSource>();
    source->clip = engine::BuiltinClips::Get("music");
    source->loop = true;
    source->Play();

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (source->time() == 0.0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_GT(source->time(), 0.0);
    EXPECT_TRUE(source->isPlaying());
}

}  // namespace
