/*
 * Passes a component's enable switch, timed sequences and delayed calls on to the engine that runs
 * its object. The schedulers live in the engine and are keyed by the component, so these calls
 * need owner_ to be set first.
 */
#include "engine/core/component.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    if (enabled) {
        engine().ActivateComponent(*this);
    } else if (live_) {
        // live_ drops before the hook, so a nested SetEnabled or a teardown cannot run OnDisable
        // twice. Unlike Engine::DeactivateComponent, this path leaves the sequences alone.
        live_ = false;
        OnDisable();
    }
}

SequenceHandle Component::StartSequence(Sequence sequence) {
    // A disabled component on an active object may still start a sequence.
    if (destroying_ || !owner_->activeInHierarchy()) {
        Log::Warning("sequence not started: \"" + owner_->name() + "\" is inactive or destroyed");
        return {};
    }
    return engine().sequences().Start(*this, std::move(sequence));
}

void Component::StopSequence(const SequenceHandle& handle) {
    engine().sequences().Stop(handle);
}

void Component::StopAllSequences() {
    engine().sequences().StopAllOf(*this);
}

void Component::Invoke(std::string name, double delay, std::function<void()> call) {
    if (destroying_) {
        return;
    }
    // Interval 0.0 makes this a single call, because DelayedCalls::Run repeats only above zero.
    engine().delayedCalls().Schedule(*this, std::move(name), delay, 0.0, std::move(call));
}

void Component::InvokeRepeating(std::string name, double delay, double interval,
                                std::function<void()> call) {
    if (destroying_) {
        return;
    }
    engine().delayedCalls().Schedule(*this, std::move(name), delay, interval, std::move(call));
}

void Component::CancelInvoke(std::string_view name) {
    engine().delayedCalls().Cancel(*this, name);
}

void Component::CancelInvoke() {
    engine().delayedCalls().CancelAllOf(*this);
}

bool Component::IsInvoking(std::string_view name) const {
    return engine().delayedCalls().IsScheduled(*this, name);
}

}  // namespace engine
