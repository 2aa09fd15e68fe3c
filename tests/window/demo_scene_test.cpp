/*
 * Loads the demo scene afresh for each test, steps it frame by frame, and checks component state
 * and the audio system's play counts. Objects are looked up by name, so the names used here must
 * match those in the scene.
 */
#include "app/demo/demo_scene.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "engine/core/input.h"
#include "engine/render/particle_burst.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "tests/support/engine_fixture.h"

namespace {

// The demo scene without a window: what it shows is all there as data, and the button works
// through the real tap path.
class DemoSceneTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine().System<engine::Input>();
        engine().System<engine::UiSystem>();
        app::RegisterDemoScene(engine());
        ASSERT_TRUE(engine().scenes().LoadSceneAsync("Demo"));
        // The load is asynchronous, so frames must run before a test looks up scene objects.
        Frames(2);
    }
    template <class T>
    T* Get(const char* name) {
        engine::SceneObject* o = engine().Find(name);
        return o ? o->GetComponent<T>() : nullptr;
    }
    void TapOn(const char* name) {
        const auto rect = engine().System<engine::UiSystem>().ScreenRect(*engine().Find(name));
        ASSERT_TRUE(rect.has_value());
        // The tap is only queued; the frame below lets the scene react before the caller checks
        // anything.
        engine().System<engine::Input>().QueueTap(rect->center());
        Frames(1);
    }
};

TEST_F(DemoSceneTest, ButtonTapPlaysTheCoinSoundOnTheSoundGroup) {
    engine::AudioSystem& audio = engine().System<engine::AudioSystem>();
    EXPECT_EQ(audio.CountPlays("coin"), 0);
    TapOn("PlaySound");
    EXPECT_EQ(audio.CountPlays("coin", "SFX"), 1);
    EXPECT_EQ(Get<engine::Text>("soundCount")->displayedText(), "Sounds played: 1");
    EXPECT_TRUE(Get<engine::ParticleBurst>("Coins")->isPlaying());
    // The second tap shows that the count adds up, going from 1 to 2.
    TapOn("PlaySound");
    EXPECT_EQ(audio.CountPlays("coin", "SFX"), 2);
    EXPECT_EQ(Get<engine::Text>("soundCount")->displayedText(), "Sounds played: 2");
}

TEST_F(DemoSceneTest, ConfettiComesBackEveryFewSeconds) {
    auto* confetti = Get<engine::ParticleBurst>("Confetti");
    ASSERT_NE(confetti, nullptr);
    EXPECT_TRUE(confetti->isPlaying());
    // The burst must have ended by 2.7 seconds and be playing again at 2.7 + 0.4 = 3.1, so
    // changing its duration or repeat interval can break these checks.
    RunFor(2.7);
    EXPECT_FALSE(confetti->isPlaying());
    RunFor(0.4);
    EXPECT_TRUE(confetti->isPlaying());
}

}  // namespace
