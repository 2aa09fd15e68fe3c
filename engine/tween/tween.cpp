/*
 * Turns a getter, a setter and an end value into a TweenState, hands it to the current engine's
 * TweenSystem and returns a handle that holds a weak reference. The system owns the state and
 * advances it, so dropping a handle does not stop the tween. Every call on a handle locks that
 * reference first: once the state is gone, setters do nothing but still chain, and queries give
 * false or 0.
 */
#include "engine/tween/tween.h"

#include "engine/core/engine.h"
#include "engine/tween/tween_system.h"

namespace engine {
namespace {

// The getter runs once, here, so the range stays fixed: from 10 to 20, a fraction of 0.5 writes
// 15. A null getter starts from T{}; with a null setter nothing is written, yet time and callbacks
// still run.
template <class T>
std::shared_ptr<TweenState> MakeState(std::function<T()> getter, std::function<void(T)> setter,
                                      T end, double duration) {
    auto state = std::make_shared<TweenState>();
    state->duration = duration;
    const T start = getter ? getter() : T{};
    state->apply = [start, end, set = std::move(setter)](float f) {
        if (set) {
            set(start + (end - start) * f);
        }
    };
    return state;
}

}  // namespace

Tween Tween::Start(std::shared_ptr<TweenState> state) {
    // Taken before the move below, which leaves `state` empty.
    std::weak_ptr<TweenState> weak = state;
    Engine::Current().System<TweenSystem>().Add(std::move(state));
    return Tween(std::move(weak));
}

Tween Tween::To(std::function<float()> getter, std::function<void(float)> setter, float end,
                double duration) {
    return Start(MakeState(std::move(getter), std::move(setter), end, duration));
}

Tween Tween::To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 end,
                double duration) {
    return Start(MakeState(std::move(getter), std::move(setter), end, duration));
}

Tween Tween::To(std::function<Vec4()> getter, std::function<void(Vec4)> setter, Vec4 end,
                double duration) {
    return Start(MakeState(std::move(getter), std::move(setter), end, duration));
}

Tween Tween::Move(Transform& transform, Vec3 end, double duration) {
    // The lambdas hold this raw pointer, so the link set below is needed: the system stops
    // advancing the tween once the object is being destroyed.
    Transform* t = &transform;
    Tween tween = To(std::function<Vec3()>([t] { return t->position(); }),
                     std::function<void(Vec3)>([t](Vec3 p) { t->SetPosition(p); }), end, duration);
    return tween.SetLink(transform.object());
}

Tween& Tween::SetEase(Ease ease) {
    if (auto s = state_.lock()) {
        s->ease = ease;
    }
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (auto s = state_.lock()) {
        // Leaves `loops` at kForever or at least 1; a count of 0 becomes 1.
        s->loops = loops < 0 ? kForever : std::max(loops, 1);
        s->loopType = type;
    }
    return *this;
}

Tween& Tween::SetIgnoreTimeScale(bool ignore) {
    if (auto s = state_.lock()) {
        s->realTime = ignore;
    }
    return *this;
}

Tween& Tween::SetLink(SceneObject& object) {
    if (auto s = state_.lock()) {
        s->linked = true;
        s->link = object.ref();
    }
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (auto s = state_.lock()) {
        s->onUpdate = std::move(callback);
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (auto s = state_.lock()) {
        s->onComplete = std::move(callback);
    }
    return *this;
}

void Tween::Pause() {
    if (auto s = state_.lock()) {
        s->paused = true;
    }
}

void Tween::Play() {
    if (auto s = state_.lock()) {
        s->paused = false;
    }
}

void Tween::Kill(bool complete) {
    auto s = state_.lock();
    if (!s || s->finished) {
        return;
    }
    if (complete) {
        s->Complete();
    }
    // Only marks the state; the system erases it in its next pass. A tween killed from its own
    // update callback therefore skips its completion callback.
    s->finished = true;
}

// A finished or unlinked state can stay in the system's list until the next pass, so a successful
// lock alone does not mean active.
bool Tween::active() const {
    auto s = state_.lock();
    return s && !s->finished && !s->LinkBroken();
}

bool Tween::isPlaying() const {
    auto s = state_.lock();
    return s && !s->finished && !s->paused && !s->LinkBroken();
}

float Tween::ElapsedPercentage(bool includeLoops) const {
    auto s = state_.lock();
    return s ? s->ElapsedFraction(includeLoops) : 0.0f;
}

}  // namespace engine
