/*
 * Holds delayed calls in one list, in the order they were scheduled, and fires the due ones on
 * each Run. Cancelling only flags an entry; Run erases flagged entries after its loop, so a
 * running call can cancel others without shifting the indices.
 */
#include "engine/core/delayed_calls.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/time.h"

namespace engine {

void DelayedCalls::Schedule(Component& owner, std::string name, double delay, double interval,
                            std::function<void()> call) {
    // CancelAllOf skips its scan for an owner missing from this set, so without this insert its
    // calls would stay scheduled.
    owners_.insert(&owner);
    calls_.push_back(Call{&owner, std::move(name), time_.time + std::max(0.0, delay), interval,
                          time_.frameCount, std::move(call), false});
}

void DelayedCalls::Cancel(const Component& owner, std::string_view name) {
    for (auto& c : calls_) {
        if (c.owner == &owner && c.name == name) {
            c.cancelled = true;
        }
    }
}

void DelayedCalls::CancelAllOf(const Component& owner) {
    if (owners_.erase(&owner) == 0) {
        return;
    }
    for (auto& c : calls_) {
        if (c.owner == &owner) {
            c.cancelled = true;
        }
    }
}

bool DelayedCalls::IsScheduled(const Component& owner, std::string_view name) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
        return !c.cancelled && c.owner == &owner && c.name == name;
    });
}

void DelayedCalls::Run() {
    constexpr double kEpsilon = 1e-9;
    const std::size_t count = calls_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Call& c = calls_[i];
        if (c.cancelled || c.armedFrame >= time_.frameCount || time_.time + kEpsilon < c.due) {
            continue;
        }
        if (c.owner->isDestroying()) {
            c.cancelled = true;
            continue;
        }
        // Copy what the call needs: it may schedule more calls and move calls_.
        std::function<void()> call = c.call;
        // Done before the call runs, because c may dangle afterwards. Repeats advance from the due
        // time, not the current time: due 1.0 with interval 0.5, run at 1.2, is next due at 1.5.
        if (c.interval > 0.0) {
            c.due += c.interval;
        } else {
            c.cancelled = true;
        }
        call();
    }
    std::erase_if(calls_, [](const Call& c) { return c.cancelled; });
}

}  // namespace engine
