#include "engine/tween/tween_system.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/tween/tween_state.h"

namespace engine {

TweenSystem::TweenSystem(Engine& engine) : EngineSystem(engine) {
    tweens_.reserve(64);
}

void TweenSystem::Add(std::shared_ptr<TweenState> state) {
    state->createdFrame = engine().time().frameCount;
    tweens_.push_back(std::move(state));
}

void TweenSystem::AfterSequences() {
    const Time& time = engine().time();
    // Callbacks may start tweens; those wait for the next frame, so the count is taken now.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        TweenState* t = tweens_[i].get();  // stays put even if the list grows
        if (t->finished || t->LinkBroken()) {
            t->finished = true;
            continue;
        }
        if (t->paused || t->createdFrame == time.frameCount) {
            continue;
        }
        t->Advance(t->realTime ? time.unscaledDeltaTime : time.deltaTime);
    }
    std::erase_if(tweens_, [](const auto& t) { return t->finished || t->LinkBroken(); });
}

}  // namespace engine
