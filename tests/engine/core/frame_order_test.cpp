/*
 * Pins down the order in which one frame calls components, physics, delayed calls, sequences and
 * systems. The probes append names to the shared list g_calls; a test sets up its objects, steps
 * the engine and compares the list, clearing it in between to drop what is not under test. Frame
 * lengths matter: physics advances in steps of 0.02 s and the unused rest carries over, so the
 * time already run decides whether a FixedUpdate appears.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/engine_fixture.h"

namespace {

using engine::Component;
using engine::EngineSystem;
using testing_support::EngineTest;

std::vector<std::string> g_calls;

class Recorder : public Component {
  public:
    void Awake() override { g_calls.push_back("Awake"); }
    void OnEnable() override { g_calls.push_back("OnEnable"); }
    void Start() override { g_calls.push_back("Start"); }
    void FixedUpdate() override { g_calls.push_back("FixedUpdate"); }
    void Update() override {
        g_calls.push_back("Update");
        if (destroyInUpdate) {
            // This is a request: the object lives on until the end of the frame. Clearing the flag
            // keeps it to one request.
            engine().Destroy(&object());
            destroyInUpdate = false;
        }
    }
    void LateUpdate() override { g_calls.push_back("LateUpdate"); }
    void OnDisable() override { g_calls.push_back("OnDisable"); }
    void OnDestroy() override { g_calls.push_back("OnDestroy"); }
    bool destroyInUpdate = false;
};

// Marks two points of the frame that the component callbacks do not show: after a physics step,
// and after the sequences have run.
class ContactsProbe : public EngineSystem {
  public:
    using EngineSystem::EngineSystem;
    void AfterPhysicsStep() override { g_calls.push_back("contacts"); }
    void AfterSequences() override { g_calls.push_back("tweens"); }
};

// Has no end of its own; it logs once and then waits for the next frame, so each time it is
// resumed it adds one entry.
engine::Sequence EveryFrame() {
    for (;;) {
        g_calls.push_back("sequence");
        co_await engine::NextFrame{};
    }
}

class FrameOrderTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The list is global and outlives each test, so the entries of the test before must go.
        g_calls.clear();
    }
    static int IndexOf(const std::string& name, int from = 0) {
        for (int i = from; i < static_cast<int>(g_calls.size()); ++i) {
            if (g_calls[static_cast<std::size_t>(i)] == name) {
                return i;
            }
        }
        return -1;
    }
};

TEST_F(FrameOrderTest, CreationCallbacksRunAtOnceAndStartBeforeFirstUpdate) {
    auto* obj = engine().CreateObject("probe");
    obj->AddComponent<Recorder>();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Awake", "OnEnable"}));
    g_calls.clear();
    engine().Step(1.0 / 60.0);  // too short for a physics step
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Start", "Update", "LateUpdate"}));
}

TEST_F(FrameOrderTest, PhysicsAndContactsBeforeUpdateThenCallsSequencesTweensLate) {
    engine().System<ContactsProbe>();
    auto* obj = engine().CreateObject("probe");
    auto* rec = obj->AddComponent<Recorder>();
    // Uses up Start, so that it does not show in the frame under test. It leaves 1/60 s unspent;
    // with the 0.02 s below that makes 0.0367 s, enough for one physics step but not for two.
    Frames(1);
    rec->Invoke("later", 0.0, [] { g_calls.push_back("invoke"); });
    rec->StartSequence(EveryFrame());
    g_calls.clear();
    engine().Step(0.02);  // exactly one physics step
    const std::vector<std::string> expected{"FixedUpdate", "contacts", "Update",    "invoke",
                                            "sequence",    "tweens",   "LateUpdate"};
    EXPECT_EQ(g_calls, expected);
}

TEST_F(FrameOrderTest, DestructionHappensAtTheEndOfTheFrame) {
    auto* obj = engine().CreateObject("probe");
    auto* rec = obj->AddComponent<Recorder>();
    auto ref = obj->ref();
    Frames(1);
    rec->destroyInUpdate = true;
    g_calls.clear();
    engine().Step(0.001);  // too short for a physics step
    // LateUpdate is missing: an object marked in Update is passed over for the rest of the frame
    // and gets just the two closing callbacks.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Update", "OnDisable", "OnDestroy"}));
    EXPECT_FALSE(ref);
    g_calls.clear();
    Frames(2);
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(FrameOrderTest, PhysicsStepsFollowGameTime) {
    auto* obj = engine().CreateObject("probe");
    obj->AddComponent<Recorder>();
    Frames(1);
    g_calls.clear();
    // With the 1/60 s left from the first frame the total is 1.0167 s, or 50.8 steps, so rounding
    // errors cannot tip the count to 49 or 51.
    Frames(60);  // one second at 60 fps holds 50 steps of 0.02 s
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "FixedUpdate"), 50);
    engine().SetTimeScale(0.0);
    g_calls.clear();
    Frames(30);
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "FixedUpdate"), 0);
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "Update"), 30);
}

TEST_F(FrameOrderTest, InactiveObjectsGetNoCallbacksUntilActivated) {
    auto* parent = engine().CreateObject("parent");
    parent->SetActive(false);
    auto* child = engine().CreateObject("child", &parent->transform());
    child->AddComponent<Recorder>();
    Frames(3);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    parent->SetActive(true);
    Frames(1);
    // Awake is in the list too: under an inactive parent even the creation callbacks are put off
    // until activation.
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"Awake", "OnEnable", "Start", "Update", "LateUpdate"}));
}

TEST_F(FrameOrderTest, DisabledComponentSkipsUpdatesAndResumesWhenEnabled) {
    auto* rec = engine().CreateObject("probe")->AddComponent<Recorder>();
    Frames(1);
    g_calls.clear();
    rec->SetEnabled(false);
    Frames(2);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"OnDisable"}));
    rec->SetEnabled(true);
    engine().Step(0.001);
    // Enabling again brings OnEnable but neither Awake nor Start, which have already had their
    // run.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"OnDisable", "OnEnable", "Update", "LateUpdate"}));
}

TEST_F(FrameOrderTest, ComponentAddedDuringUpdateStartsNextFrame) {
    struct Spawner : Component {
        void Update() override {
            if (!spawned) {
                spawned = true;
                object().AddComponent<Recorder>();
            }
        }
        bool spawned = false;
    };
    engine().CreateObject("spawner")->AddComponent<Spawner>();
    Frames(1);
    // Awake and OnEnable run inside AddComponent; the rest, LateUpdate included, waits for the
    // next frame.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Awake", "OnEnable"}));
    g_calls.clear();
    Frames(1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Start", "Update", "LateUpdate"}));
}

}  // namespace
