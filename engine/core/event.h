#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// An event that scene code raises and other code listens to, such as a death or an object being
// switched on. A scene wires its listeners when it is assembled; game code adds and removes its
// own while it runs. Listeners are added alone or as a group under one handle, and removing the
// handle takes the whole group away, so a listener that reacts in several steps can be unwired
// in one call. Listeners run in the order they were added. A listener may add or remove
// listeners while the event runs; those changes take effect from the next invocation.
// Listeners should hold Refs, not raw pointers, to anything that may be destroyed.
template <class... Args>
class Event {
  public:
    using Listener = std::function<void(Args...)>;
    using Handle = int;

    Handle AddListener(Listener listener) { return AddListeners({std::move(listener)}); }
    Handle AddListeners(std::vector<Listener> group) {
        const Handle handle = nextHandle_++;
        for (Listener& listener : group) {
            if (listener) {
                listeners_.push_back({handle, std::make_shared<Listener>(std::move(listener))});
            }
        }
        return handle;
    }
    void RemoveListeners(Handle handle) {
        std::erase_if(listeners_, [handle](const Entry& e) { return e.handle == handle; });
    }
    void RemoveAllListeners() { listeners_.clear(); }

    bool hasListeners() const { return !listeners_.empty(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

    // The listeners run from a list taken as the call starts; they are shared, not copied, so a
    // listener that keeps state (a counter) keeps it from call to call.
    void Invoke(Args... args) const {
        const std::vector<Entry> running = listeners_;
        for (const Entry& entry : running) {
            (*entry.listener)(args...);
        }
    }

  private:
    struct Entry {
        Handle handle;
        std::shared_ptr<Listener> listener;
    };
    std::vector<Entry> listeners_;
    Handle nextHandle_ = 1;
};

}  // namespace engine
