/*
 * Checks coroutine sequences and delayed calls against the engine's clock. Timeline's sequences
 * wait and then append a time stamp or count a tick, and the tests start them, run frames and
 * compare what was recorded with the expected moment. Other tests stop sequences by handle, by
 * deactivating the object or by destroying it, and check that the counts stand still afterwards.
 * Expected times are measured from a start taken once the timeline exists.
 */
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/engine_fixture.h"

namespace {

using engine::Component;
using engine::Sequence;
using testing_support::EngineTest;

// Notes the real time at which each step of its sequences ran.
class Timeline : public Component {
  public:
    Sequence WaitGame(double seconds) {
        co_await engine::WaitForSeconds{seconds};
        stamps.push_back(engine().time().realtime);
    }
    Sequence WaitReal(double seconds) {
        co_await engine::WaitForSecondsRealtime{seconds};
        stamps.push_back(engine().time().realtime);
    }
    // Awaits one and the same wait object on each pass. The stamps are in game time here, while
    // WaitGame and WaitReal note real time.
    Sequence Reused(int times) {
        const engine::WaitForSeconds wait{0.5};
        for (int i = 0; i < times; ++i) {
            co_await wait;
            stamps.push_back(engine().time().time);
        }
    }
    // The stamp is negated so that a test can tell it from the positive one which the inner
    // sequence puts in the same list.
    Sequence Outer() {
        engine::SequenceHandle inner = StartSequence(WaitGame(1.0));
        co_await inner;
        stamps.push_back(-engine().time().realtime);
    }
    Sequence Forever() {
        for (;;) {
            ++ticks;
            co_await engine::NextFrame{};
        }
    }
    std::vector<double> stamps;
    int ticks = 0;
};

class SequenceTest : public EngineTest {
  protected:
    Timeline* MakeTimeline() {
        auto* t = engine().CreateObject("timeline")->AddComponent<Timeline>();
        // The start is noted after a first frame, so the new object's first frame is not part of
        // the measured time.
        Frames(1);
        start = engine().time().realtime;
        return t;
    }
    double start = 0.0;
};

TEST_F(SequenceTest, GameTimeWaitStretchesWithTimeScale) {
    auto* t = MakeTimeline();
    engine().SetTimeScale(0.5);
    t->StartSequence(t->WaitGame(1.5));
    // At scale 0.5 a wait of 1.5 game seconds takes 1.5 / 0.5 = 3 real seconds, so one frame
    // earlier the list must still be empty.
    RunFor(3.0 - kFrame);
    EXPECT_TRUE(t->stamps.empty());
    Frames(1);
    ASSERT_EQ(t->stamps.size(), 1u);
    EXPECT_NEAR(t->stamps[0] - start, 3.0, 1e-6);
}

TEST_F(SequenceTest, RealTimeWaitIgnoresTimeScale) {
    for (double scale : {0.0, 0.5, 2.0}) {
        SCOPED_TRACE(scale);
        auto* t = MakeTimeline();
        engine().SetTimeScale(scale);
        t->StartSequence(t->WaitReal(1.5));
        RunFor(1.5);
        ASSERT_EQ(t->stamps.size(), 1u);
        EXPECT_NEAR(t->stamps[0] - start, 1.5, 1e-6);
        // The next scale gets a new timeline with an empty list, which is why exactly one stamp is
        // expected on each pass.
        engine().Destroy(&t->object());
    }
}

TEST_F(SequenceTest, GameTimeWaitNeverEndsAtTimeScaleZero) {
    auto* t = MakeTimeline();
    engine().SetTimeScale(0.0);
    t->StartSequence(t->WaitGame(0.1));
    RunFor(10.0);
    EXPECT_TRUE(t->stamps.empty());
}

TEST_F(SequenceTest, ReusableWaitRestartsItsClockEachTime) {
    auto* t = MakeTimeline();
    const double t0 = engine().time().time;
    t->StartSequence(t->Reused(3));
    RunFor(2.0);
    ASSERT_EQ(t->stamps.size(), 3u);
    // The next wait counts from the frame in which the last one ended, so lateness adds up: the
    // third stamp is due at 1.5 with room for three frames.
    for (std::size_t i = 0; i < 3; ++i) {
        // Each wait ends on the first frame at or after its deadline.
        EXPECT_NEAR(t->stamps[i] - t0, 0.5 * static_cast<double>(i + 1), kFrame * (i + 1) + 1e-6);
    }
}

TEST_F(SequenceTest, AwaitingAnotherSequenceResumesWhenItEnds) {
    auto* t = MakeTimeline();
    t->StartSequence(t->Outer());
    RunFor(1.5);
    ASSERT_EQ(t->stamps.size(), 2u);
    EXPECT_GT(t->stamps[0], 0.0);
    EXPECT_LT(t->stamps[1], 0.0);
    EXPECT_GE(-t->stamps[1], t->stamps[0]);
}

TEST_F(SequenceTest, StopByHandleEndsOnlyThatSequence) {
    auto* t = MakeTimeline();
    auto a = t->StartSequence(t->Forever());
    auto b = t->StartSequence(t->WaitGame(0.5));
    EXPECT_TRUE(a.running());
    t->StopSequence(a);
    EXPECT_FALSE(a.running());
    // Read after the stop, so the test does not depend on how many steps ran before it.
    const int ticks = t->ticks;
    RunFor(1.0);
    EXPECT_EQ(t->ticks, ticks);
    EXPECT_EQ(t->stamps.size(), 1u);
    EXPECT_FALSE(b.running());
}

TEST_F(SequenceTest, DeactivationStopsSequencesForGood) {
    auto* t = MakeTimeline();
    auto h = t->StartSequence(t->Forever());
    Frames(3);
    t->object().SetActive(false);
    EXPECT_FALSE(h.running());
    const int ticks = t->ticks;
    // Activating the object again must not bring the stopped sequence back.
    t->object().SetActive(true);
    Frames(3);
    EXPECT_EQ(t->ticks, ticks);
}

TEST_F(SequenceTest, DestroyedObjectsSequencesAndDelayedCallsNeverRunAgain) {
    auto* t = MakeTimeline();
    int calls = 0;
    t->StartSequence(t->Forever());
    t->Invoke("Later", 0.5, [&calls] { ++calls; });
    auto ref = t->refAs<Timeline>();
    engine().Destroy(&t->object());
    RunFor(1.0);
    EXPECT_FALSE(ref);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(engine().sequences().runningCount(), 0u);
}

TEST_F(SequenceTest, StartingOnAnInactiveObjectIsRefused) {
    auto* t = MakeTimeline();
    t->object().SetActive(false);
    auto h = t->StartSequence(t->Forever());
    EXPECT_FALSE(h.running());
    // The refusal comes before the body is entered: not even the tick ahead of the first await is
    // counted.
    EXPECT_EQ(t->ticks, 0);
}

TEST_F(SequenceTest, DelayedCallsByName) {
    auto* t = MakeTimeline();
    std::vector<std::string> ran;
    t->Invoke("A", 0.3, [&ran] { ran.push_back("A"); });
    t->Invoke("B", 0.3, [&ran] { ran.push_back("B"); });
    EXPECT_TRUE(t->IsInvoking("A"));
    t->CancelInvoke("B");
    EXPECT_FALSE(t->IsInvoking("B"));
    RunFor(0.3 - kFrame);
    EXPECT_TRUE(ran.empty());
    Frames(1);
    EXPECT_EQ(ran, std::vector<std::string>{"A"});
    EXPECT_FALSE(t->IsInvoking("A"));

    int repeats = 0;
    t->InvokeRepeating("R", 0.1, 0.1, [&repeats] { ++repeats; });
    // Calls fall due at 0.1, 0.2, 0.3, 0.4 and 0.5, which makes five. The extra 0.05 keeps the end
    // of the run away from a due time.
    RunFor(0.55);
    EXPECT_EQ(repeats, 5);
    t->CancelInvoke();
    RunFor(0.5);
    EXPECT_EQ(repeats, 5);
}

}  // namespace
