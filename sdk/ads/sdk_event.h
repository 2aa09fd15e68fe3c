#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace sdk {

// An SDK event that handlers subscribe to and unsubscribe from by the id they were given.
template <class... Args>
class SdkEvent {
  public:
    using Handler = std::function<void(Args...)>;

    int Subscribe(Handler handler) {
        handlers_.emplace_back(nextId_, std::move(handler));
        return nextId_++;
    }
    void Unsubscribe(int id) {
        std::erase_if(handlers_, [id](const auto& h) { return h.first == id; });
    }
    int subscriberCount() const { return static_cast<int>(handlers_.size()); }

    // Handlers may subscribe or unsubscribe while it runs; that counts from the next time.
    void Invoke(Args... args) const {
        const auto handlers = handlers_;
        for (const auto& [id, handler] : handlers) {
            handler(args...);
        }
    }

  private:
    std::vector<std::pair<int, Handler>> handlers_;
    int nextId_ = 1;
};

}  // namespace sdk
