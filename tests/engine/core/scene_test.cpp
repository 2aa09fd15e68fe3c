/*
 * Checks scene switching on the engine fixture. Two registered scenes each build one named object
 * with a Counter, and a load asked for by name takes effect in the next frame. The tests then look
 * objects up by name and use the counters to tell new components from survivors. Counter::created
 * is static and shared by the tests, so SetUp puts it back to 0.
 */
#include <string>

#include <gtest/gtest.h>

#include "tests/support/engine_fixture.h"

namespace {

using engine::Component;
using testing_support::EngineTest;

class Counter : public Component {
  public:
    void Awake() override { ++created; }
    void Update() override { ++frames; }
    static inline int created = 0;
    int frames = 0;
};

class SceneTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        Counter::created = 0;
        engine().scenes().Register("First", [](engine::Engine& e) {
            e.CreateObject("first-object")->AddComponent<Counter>();
        });
        engine().scenes().Register("Second", [](engine::Engine& e) {
            e.CreateObject("second-object")->AddComponent<Counter>();
        });
    }
    // The load must finish within the one frame run here: isDone is false before it and true after
    // it. A failed null check ends only this helper, not the calling test.
    void Load(const std::string& name) {
        auto load = engine().scenes().LoadSceneAsync(name);
        ASSERT_NE(load, nullptr);
        EXPECT_FALSE(load->isDone);
        Frames(1);
        EXPECT_TRUE(load->isDone);
    }
};

TEST_F(SceneTest, LoadReplacesSceneObjectsAndKeepsSurvivors) {
    Load("First");
    EXPECT_EQ(engine().scenes().activeSceneName(), "First");
    auto* survivor = engine().CreateObject("survivor");
    auto* kept = survivor->AddComponent<Counter>();
    engine().DontDestroyOnLoad(survivor);
    auto firstRef = engine().Find("first-object")->ref();
    Frames(5);
    const int keptFrames = kept->frames;
    ASSERT_GT(keptFrames, 0);

    // Two Counters were created by now, on first-object and on survivor, so the count restarts
    // before the switch.
    Counter::created = 0;
    Load("Second");
    EXPECT_EQ(engine().scenes().activeSceneName(), "Second");
    EXPECT_FALSE(firstRef);
    EXPECT_EQ(engine().Find("first-object"), nullptr);
    ASSERT_NE(engine().Find("second-object"), nullptr);
    EXPECT_EQ(Counter::created, 1);  // only the new scene's component was created
    EXPECT_EQ(engine().Find("survivor"), survivor);
    EXPECT_GT(kept->frames, keptFrames);  // survivors keep their state and keep running
}

TEST_F(SceneTest, UnknownSceneIsRefusedWithALogLine) {
    Load("First");
    EXPECT_EQ(engine().scenes().LoadSceneAsync("Nowhere"), nullptr);
    EXPECT_EQ(engine::Log::CountContaining("Nowhere"), 1);
    // A frame is run because a load that had been queued after all would take effect in it.
    Frames(1);
    EXPECT_EQ(engine().scenes().activeSceneName(), "First");
}

TEST_F(SceneTest, SurvivorChildrenSurviveWithTheirRoot) {
    Load("First");
    auto* root = engine().CreateObject("root");
    auto* child = engine().CreateObject("child", &root->transform());
    engine().DontDestroyOnLoad(child);  // marks the whole tree through its root
    Load("Second");
    EXPECT_EQ(engine().Find("child"), child);
}

}  // namespace
