#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A widget event (a button's click, a toggle's change). It keeps two kinds of listeners:
// persistent ones, wired when a scene is assembled, and run-time ones, added by game code while
// it runs. RemoveAllListeners drops only the run-time ones, so code can replace its own wiring
// without cutting what the scene set up. Persistent listeners run first, each kind in the order
// added. Listeners should hold Refs, not raw pointers, to anything that may be destroyed.
template <class... Args>
class UiEvent {
  public:
    using Listener = std::function<void(Args...)>;

    void AddPersistentListener(Listener listener) { persistent_.push_back(std::move(listener)); }
    void AddListener(Listener listener) { runtime_.push_back(std::move(listener)); }
    void RemoveAllListeners() { runtime_.clear(); }

    int persistentListenerCount() const { return static_cast<int>(persistent_.size()); }
    int runtimeListenerCount() const { return static_cast<int>(runtime_.size()); }

    // A listener may add or remove listeners while the event runs; those changes take effect from
    // the next invocation.
    void Invoke(Args... args) const {
        const std::vector<Listener> persistent = persistent_;
        const std::vector<Listener> runtime = runtime_;
        for (const Listener& listener : persistent) {
            listener(args...);
        }
        for (const Listener& listener : runtime) {
            listener(args...);
        }
    }

  private:
    std::vector<Listener> persistent_;
    std::vector<Listener> runtime_;
};

}  // namespace engine
