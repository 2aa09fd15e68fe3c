#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace engine {

class Component;
struct Time;

// Calls scheduled by name on a component, in game time. Cancelled with the component.
class DelayedCalls {
  public:
    explicit DelayedCalls(const Time& time) : time_(time) {}

    void Schedule(Component& owner, std::string name, double delay, double interval,
                  std::function<void()> call);
    void Cancel(const Component& owner, std::string_view name);
    void CancelAllOf(const Component& owner);
    bool IsScheduled(const Component& owner, std::string_view name) const;
    // Runs every call that is due, oldest first.
    void Run();

  private:
    struct Call {
        Component* owner = nullptr;
        std::string name;
        double due = 0.0;
        double interval = 0.0;  // > 0 repeats
        std::int64_t armedFrame = 0;
        std::function<void()> call;
        bool cancelled = false;
    };
    const Time& time_;
    std::vector<Call> calls_;
    // Every component that ever scheduled a call and has not been cancelled wholesale since:
    // a board tears down thousands of components at once, nearly all without a call.
    std::unordered_set<const Component*> owners_;
};

}  // namespace engine
