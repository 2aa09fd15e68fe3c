/*
 * Counts a number up on a text through a sequence that writes a value, blinks and waits, then
 * writes the end value. StartCounting keeps the handle of the running sequence and replaces it on
 * a new call. Count reaches each part through a ref that may be empty, so a missing part is
 * skipped.
 */
#include "game/levelplay/delayed_counter.h"

#include <algorithm>
#include <string>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/builtin_clips.h"
#include "engine/core/engine.h"
#include "engine/ui/text.h"

namespace game {

void DelayedCounter::Start() {
    FindParts();
}

// A ref is overwritten only when its component is found, so one set beforehand survives on an
// object without it.
void DelayedCounter::FindParts() {
    engine::SceneObject& self = object();
    if (auto* text = self.GetComponent<engine::Text>()) {
        textUi = text->refAs<engine::Text>();
    }
    if (auto* blink = self.GetComponent<engine::Animator>()) {
        animator = blink->refAs<engine::Animator>();
    }
    if (auto* tick = self.GetComponent<engine::AudioSource>()) {
        audioSfx = tick->refAs<engine::AudioSource>();
    }
}

void DelayedCounter::StartCounting(int start, int end) {
    if (!textUi) {
        FindParts();
    }
    if (engine::Animator* blink = animator.get()) {
        blink->speed = 2.0f;
    }
    // Two counts running at once would write to the same text in turn.
    if (counting_) {
        StopSequence(counting_);
    }
    counting_ = StartSequence(Count(start, end));
}

engine::Sequence DelayedCounter::Count(int start, int end) {
    if (engine::AudioSource* tick = audioSfx.get()) {
        tick->loop = true;
        tick->Play();
    }
    // From 0 to 175 the step is 3.5, and the loop's cast drops the fraction each turn: 0, 3, 6 up
    // to 174, so 175 comes from the write after the loop. With end below start the loop never
    // runs.
    const float step = std::max(static_cast<float>(end - start) / 50.0f, 1.0f);
    const engine::WaitForSecondsRealtime pause{countingDelay};
    for (int i = start; i <= end; i = static_cast<int>(static_cast<float>(i) + step)) {
        if (engine::Text* text = textUi.get()) {
            text->SetText(std::to_string(i));
        }
        if (engine::Animator* blink = animator.get()) {
            blink->Play("BLINK");
        }
        co_await pause;
    }
    if (engine::Text* text = textUi.get()) {
        text->SetText(std::to_string(end));
    }
    if (engine::AudioSource* tick = audioSfx.get()) {
        tick->Stop();
    }
}

DelayedCounter* AddRewardCounter(engine::Text& text) {
    engine::SceneObject& owner = text.object();
    auto* blink = owner.AddComponent<engine::Animator>();
    blink->useUnscaledTime = true;
    blink->AddState(engine::AnimState::ScalePulse("BLINK", 0.2f, 0.12f));
    auto* tick = owner.AddComponent<engine::AudioSource>();
    tick->clip = engine::BuiltinClips::Get("counter_tick");
    // A sound effect like any other: the Sound switch silences it.
    tick->outputAudioMixerGroup = &owner.engine().System<engine::AudioSystem>().mixer().sfx();
    // Added last, so the other parts exist whenever FindParts runs.
    return owner.AddComponent<DelayedCounter>();
}

}  // namespace game
