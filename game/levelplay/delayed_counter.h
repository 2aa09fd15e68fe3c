#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"

namespace engine {
class Animator;
class AudioSource;
class Text;
}  // namespace engine

namespace game {

// Counts a number up on the text of its own object, blinking at every value, with an optional
// looping tick while it counts. It waits real time, so a paused or slowed game still counts.
class DelayedCounter : public engine::Component {
  public:
    // Kept for scene authors; the count goes by countingDelay and its step alone.
    float countingDuration = 2.0f;
    float countingDelay = 0.1f;
    engine::Ref<engine::Text> textUi;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::AudioSource> audioSfx;

    void Start() override;
    // Shows start, start + step, ... up to end (about 50 steps, never less than 1), then end.
    // A new count replaces one still running.
    void StartCounting(int start, int end);

  private:
    void FindParts();
    engine::Sequence Count(int start, int end);

    engine::SequenceHandle counting_;
};

// Gives `text` what a reward readout needs: the "BLINK" pulse, the tick and the counter.
DelayedCounter* AddRewardCounter(engine::Text& text);

}  // namespace game
