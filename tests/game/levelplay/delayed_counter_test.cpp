/*
 * Drives a reward counter that writes successive numbers into a Text, and checks the values it
 * passes through, its pace, its blink and tick, and what a restart does. The fixture puts the
 * counter on one text object; tests call StartCounting and then either record the text frame by
 * frame with Shown or sample it after a stretch of time.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/ui/text.h"
#include "game/levelplay/delayed_counter.h"
#include "tests/support/engine_fixture.h"

namespace {

class DelayedCounterTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        text_ = engine().CreateObject("coinsRewardText")->AddComponent<engine::Text>();
        counter_ = game::AddRewardCounter(*text_);
        Frames(1);
    }
    // Each value the text showed from now on, once per showing, until it has stood still for
    // a second.
    std::vector<std::string> Shown() {
        // Begins with the text already on display, so StartCounting has to come before this call
        // for the first value to belong to the new count.
        std::vector<std::string> shown{text_->text()};
        int still = 0;
        // The wait has to be longer than the tenth of a second between values, or the recording
        // would end in the middle of a count.
        while (still < 60) {
            Frames(1);
            if (shown.empty() || shown.back() != text_->text()) {
                shown.push_back(text_->text());
                still = 0;
            } else {
                ++still;
            }
        }
        return shown;
    }
    // Includes "to" only when a whole number of steps reaches it: Range(0, 149, 2) ends at 148.
    static std::vector<std::string> Range(int from, int to, int step) {
        std::vector<std::string> out;
        for (int i = from; i <= to; i += step) {
            out.push_back(std::to_string(i));
        }
        return out;
    }

    engine::Text* text_ = nullptr;
    game::DelayedCounter* counter_ = nullptr;
};

TEST_F(DelayedCounterTest, CountsInAboutFiftyStepsOfAtLeastOne) {
    struct Case {
        int start, end;
        std::vector<std::string> shown;
    };
    const std::vector<Case> cases{
        {0, 150, Range(0, 150, 3)},  // 51 values
        {0, 300, Range(0, 300, 6)},  // a doubled reward
        {0, 40, Range(0, 40, 1)},    // fewer than fifty: one by one
        {0, 0, {"0"}},
        {0, 149,
         [] {  // a step of 2.98 goes by 2 from an integer
             // 149 / 50 is 2.98, cut to 2, so the count runs 0, 2, ... 148 and the last step is
             // shortened to land on 149: 76 values in all.
             std::vector<std::string> v = Range(0, 148, 2);
             v.push_back("149");
             return v;
         }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.end);
        counter_->StartCounting(c.start, c.end);
        EXPECT_EQ(Shown(), c.shown);
    }
    EXPECT_EQ(Range(0, 150, 3).size(), 51u);
}

TEST_F(DelayedCounterTest, WaitsRealTimeBlinksAtEveryValueAndTicksWhileCounting) {
    // With the game's time stopped, a counter that waited on scaled time would stay at its first
    // value.
    engine().SetTimeScale(0.0);
    counter_->StartCounting(0, 150);
    auto* blink = text_->object().GetComponent<engine::Animator>();
    auto* tick = text_->object().GetComponent<engine::AudioSource>();
    EXPECT_FLOAT_EQ(blink->speed, 2.0f);
    EXPECT_EQ(blink->currentState(), "BLINK");
    // A tenth of a second a value, to the frame: half-way after about 2.5 s.
    RunFor(2.5);
    // About 25 steps of 3 give 75; the wide bounds leave room for waits being rounded to whole
    // frames.
    const int halfWay = std::stoi(text_->text());
    EXPECT_GT(halfWay, 50);
    EXPECT_LT(halfWay, 100);
    EXPECT_TRUE(tick->isPlaying());
    // Fifty steps take about 5 s, so 6.5 s in total is past the end.
    RunFor(4.0);
    EXPECT_EQ(text_->text(), "150");
    EXPECT_FALSE(tick->isPlaying());
    // One play covers the whole count; the tick is not started anew for each value.
    EXPECT_EQ(engine().System<engine::AudioSystem>().CountPlays("counter_tick"), 1);
}

TEST_F(DelayedCounterTest, ANewCountReplacesTheOneRunning) {
    counter_->StartCounting(0, 150);
    RunFor(1.0);
    counter_->StartCounting(0, 40);
    const std::vector<std::string> shown = Shown();
    EXPECT_EQ(shown.back(), "40");
    // The recording may open with a number left from the first count, so only the last 41 entries,
    // 0 to 40, are compared. Had the old count kept running, its values would be mixed in among
    // them.
    EXPECT_EQ(std::vector<std::string>(shown.end() - 41, shown.end()), Range(0, 40, 1));
}

}  // namespace
