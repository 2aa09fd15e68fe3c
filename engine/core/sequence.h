#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/coroutine_compat.h"

namespace engine {

class Component;
struct Time;
class SequenceScheduler;

// What a suspended sequence waits for.
enum class WaitKind { None, Frame, GameTime, RealTime, Sequence };

struct SequenceRecord {
    std::coroutine_handle<> handle;
    Component* owner = nullptr;
    SequenceScheduler* scheduler = nullptr;
    WaitKind wait = WaitKind::None;
    double until = 0.0;
    std::int64_t armedFrame = 0;
    std::weak_ptr<SequenceRecord> waitFor;
    bool finished = false;
    bool running = false;
    bool stopRequested = false;
};

// A timed sequence: a coroutine run by the engine on a component. Write a member function
// returning Sequence and hand it to Component::StartSequence. Take parameters by value; name a
// temporary before awaiting it.
class Sequence {
  public:
    struct promise_type {
        SequenceRecord* record = nullptr;
        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Sequence(Sequence&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Sequence& operator=(Sequence&&) = delete;
    ~Sequence() {
        if (handle_) {
            handle_.destroy();
        }
    }
    std::coroutine_handle<promise_type> Release() {
        auto h = handle_;
        handle_ = {};
        return h;
    }

  private:
    explicit Sequence(std::coroutine_handle<promise_type> h) : handle_(h) {}
    std::coroutine_handle<promise_type> handle_;
};

// A started sequence. Empty once the sequence has finished or been stopped.
class SequenceHandle {
  public:
    SequenceHandle() = default;
    explicit SequenceHandle(std::weak_ptr<SequenceRecord> record) : record_(std::move(record)) {}
    bool running() const {
        auto r = record_.lock();
        return r && !r->finished;
    }
    explicit operator bool() const { return running(); }
    const std::weak_ptr<SequenceRecord>& record() const { return record_; }

    // Awaiting a handle resumes the awaiting sequence once this one has ended.
    bool await_ready() const noexcept { return !running(); }
    void await_suspend(std::coroutine_handle<Sequence::promise_type> h) const;
    void await_resume() const noexcept {}

  private:
    std::weak_ptr<SequenceRecord> record_;
};

// Waits are plain values and may be kept and awaited again: the clock starts when awaited.
struct WaitForSeconds {
    double seconds = 0.0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Sequence::promise_type> h) const;
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
    double seconds = 0.0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Sequence::promise_type> h) const;
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Sequence::promise_type> h) const;
    void await_resume() const noexcept {}
};

// Owns every running sequence and resumes them in the frame's sequence phase.
class SequenceScheduler {
  public:
    explicit SequenceScheduler(const Time& time) : time_(time) {}
    ~SequenceScheduler();
    SequenceScheduler(const SequenceScheduler&) = delete;
    SequenceScheduler& operator=(const SequenceScheduler&) = delete;

    SequenceHandle Start(Component& owner, Sequence sequence);
    void Stop(const SequenceHandle& handle);
    void StopAllOf(const Component& owner);
    // Resumes every sequence whose wait is over (and that was not armed this frame).
    void Run();
    std::size_t runningCount() const;

    const Time& time() const { return time_; }

  private:
    void Resume(const std::shared_ptr<SequenceRecord>& record);
    void Finish(SequenceRecord& record);
    bool IsDue(const SequenceRecord& record) const;

    const Time& time_;
    std::vector<std::shared_ptr<SequenceRecord>> records_;
};

}  // namespace engine
