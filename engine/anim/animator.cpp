/*
 * Runs one AnimState at a time on an object. Play and SetTrigger lead to Begin, which captures the
 * rest pose and applies the state at time zero; Update then advances elapsed_ and applies what
 * Evaluate returns, until End writes the rest pose back and clears current_. That pointer aims
 * into states_, so code that may move or replace the vector's elements has to end the running
 * state first.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/mesh/renderer.h"
#include "engine/ui/graphic.h"

namespace engine {

void Animator::AddState(AnimState state) {
    // Replacing states moves them in memory; a running one restarts cleanly instead of dangling.
    const std::string running = current_ ? current_->name : std::string();
    // End still reads the old state's motion through current_, so it must run before the vector
    // changes.
    End();
    auto it = std::find_if(states_.begin(), states_.end(),
                           [&state](const AnimState& s) { return s.name == state.name; });
    if (it != states_.end()) {
        *it = std::move(state);
    } else {
        states_.push_back(std::move(state));
    }
    if (!running.empty()) {
        Play(running);
    }
}

// Repeated trigger names are all stored, but SetTrigger stops at the first match, so the earliest
// mapping wins.
void Animator::AddTrigger(std::string trigger, std::string state) {
    triggers_.emplace_back(std::move(trigger), std::move(state));
}

const AnimState* Animator::Find(std::string_view name) const {
    for (const AnimState& s : states_) {
        if (s.name == name) {
            return &s;
        }
    }
    return nullptr;
}

bool Animator::HasState(std::string_view name) const {
    return Find(name) != nullptr;
}

void Animator::Play(std::string_view state) {
    const AnimState* s = Find(state);
    if (!s) {
        Log::Warning("animator on \"" + name() + "\": no state \"" + std::string(state) + "\"");
        return;
    }
    // The request is dropped, not queued: once the animator is enabled again, OnEnable starts
    // defaultState and nothing else.
    if (!isActiveAndEnabled()) {
        return;
    }
    Begin(*s);
}

void Animator::SetTrigger(std::string_view trigger) {
    // Counting comes before the lookup, so a trigger is recorded even when the animator is
    // disabled.
    auto count = std::find_if(triggerCounts_.begin(), triggerCounts_.end(),
                              [trigger](const auto& c) { return c.first == trigger; });
    if (count == triggerCounts_.end()) {
        triggerCounts_.emplace_back(std::string(trigger), 1);
    } else {
        ++count->second;
    }
    for (const auto& [t, state] : triggers_) {
        if (t == trigger) {
            Play(state);
            return;
        }
    }
}

int Animator::timesTriggered(std::string_view trigger) const {
    for (const auto& [t, n] : triggerCounts_) {
        if (t == trigger) {
            return n;
        }
    }
    return 0;
}

std::string_view Animator::currentState() const {
    return current_ ? std::string_view(current_->name) : std::string_view();
}

float Animator::normalizedTime() const {
    if (!current_ || current_->duration <= 0.0f) {
        return 0.0f;
    }
    return std::clamp(elapsed_ / current_->duration, 0.0f, 1.0f);
}

RestPose Animator::CapturePose() {
    // Clears both so that a target from an earlier state cannot linger. If neither kind is found,
    // a colour flash writes nothing.
    graphic_.reset();
    renderer_.reset();
    RestPose pose;
    pose.scale = transform().localScale();
    pose.rotation = transform().localRotation();
    if (Graphic* g = GetComponent<Graphic>()) {
        graphic_ = g->refAs<Graphic>();
        pose.color = g->color;
    } else if (Renderer* r = object().GetComponentInChildren<Renderer>()) {
        renderer_ = r->refAs<Renderer>();
        pose.color = r->material().color;
    }
    return pose;
}

void Animator::Begin(const AnimState& state) {
    // Restarting puts the rest pose back first, so repeated plays never creep.
    End();
    rest_ = CapturePose();
    // Apply picks its property through current_, so this is set before Apply here and cleared
    // after it in End.
    current_ = &state;
    elapsed_ = 0.0f;
    Apply(Evaluate(state, 0.0f, rest_));
}

// Writes just the property the motion drives, also when End restores the rest pose, so a scale
// changed by other code during a colour flash is not overwritten.
void Animator::Apply(const RestPose& pose) {
    switch (current_->motion) {
        case Motion::ScalePulse:
        case Motion::SquashStretch:
            transform().SetLocalScale(pose.scale);
            break;
        case Motion::Jiggle:
            transform().SetLocalRotation(pose.rotation);
            break;
        case Motion::ColorFlash:
            if (Graphic* g = graphic_.get()) {
                g->color = pose.color;
            } else if (Renderer* r = renderer_.get()) {
                r->material().color = pose.color;
            }
            break;
    }
}

void Animator::End() {
    if (!current_) {
        return;
    }
    Apply(rest_);
    current_ = nullptr;
    graphic_.reset();
    renderer_.reset();
}

void Animator::Stop() {
    End();
}

void Animator::OnEnable() {
    if (!defaultState.empty()) {
        Play(defaultState);
    }
}

void Animator::OnDisable() {
    End();
}

void Animator::Update() {
    if (!current_) {
        return;
    }
    const double dt =
        useUnscaledTime ? engine().time().unscaledDeltaTime : engine().time().deltaTime;
    // A negative speed counts as zero, which holds the pose instead of running backwards.
    elapsed_ += static_cast<float>(dt) * std::max(speed, 0.0f);
    const AnimState& state = *current_;
    if (elapsed_ >= state.duration) {
        if (state.loop && state.duration > 0.0f) {
            // Carries the overshoot into the next round: 0.35 s into a 0.3 s state continues at
            // 0.05 s. The duration test above keeps a zero divisor out of fmod.
            elapsed_ = std::fmod(elapsed_, state.duration);
        } else {
            End();
            // The reference is still valid, since End clears the pointer but leaves states_ alone.
            // Ending first means the object is hidden in its rest pose, not in mid-motion.
            if (state.deactivateAtEnd) {
                object().SetActive(false);
            }
            return;
        }
    }
    Apply(Evaluate(state, elapsed_, rest_));
}

}  // namespace engine
