/*
 * Runs coroutines in step with the frames. Start takes over the coroutine, links its promise to a
 * shared record and runs it to its first wait; each await_suspend notes in that record what to
 * wait for, and Run resumes those that are due. The scheduler owns the records while handles only
 * watch them. Finish destroys the coroutine, so it must not be called while that coroutine is on
 * the stack.
 */
#include "engine/core/sequence.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {
namespace {

// Small tolerance so that a wait of exactly N frames of time ends on the N-th frame despite
// rounding in the accumulated clocks.
constexpr double kTimeEpsilon = 1e-9;

void Arm(std::coroutine_handle<Sequence::promise_type> h, WaitKind kind, double until) {
    SequenceRecord& r = *h.promise().record;
    r.wait = kind;
    r.until = until;
    r.armedFrame = r.scheduler->time().frameCount;
}

}  // namespace

void Sequence::promise_type::unhandled_exception() {
    try {
        // Rethrown only to learn its type. Swallowing it lets the coroutine reach its final
        // suspend, where Resume finds it done and cleans up as usual.
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("sequence ended by an exception: ") + e.what());
    } catch (...) {
        Log::Error("sequence ended by an unknown exception");
    }
}

void SequenceHandle::await_suspend(std::coroutine_handle<Sequence::promise_type> h) const {
    SequenceRecord& r = *h.promise().record;
    Arm(h, WaitKind::Sequence, 0.0);
    r.waitFor = record_;
}

void WaitForSeconds::await_suspend(std::coroutine_handle<Sequence::promise_type> h) const {
    const Time& t = h.promise().record->scheduler->time();
    // Stored as a point in time: awaiting 0.5 seconds at time 2.0 sets until to 2.5.
    Arm(h, WaitKind::GameTime, t.time + seconds);
}

void WaitForSecondsRealtime::await_suspend(std::coroutine_handle<Sequence::promise_type> h) const {
    const Time& t = h.promise().record->scheduler->time();
    Arm(h, WaitKind::RealTime, t.realtime + seconds);
}

void NextFrame::await_suspend(std::coroutine_handle<Sequence::promise_type> h) const {
    Arm(h, WaitKind::Frame, 0.0);
}

SequenceScheduler::~SequenceScheduler() {
    for (auto& r : records_) {
        if (r->handle) {
            r->handle.destroy();
            r->handle = {};
        }
        r->finished = true;
    }
}

SequenceHandle SequenceScheduler::Start(Component& owner, Sequence sequence) {
    // From here on the scheduler must destroy the coroutine, as the emptied Sequence no longer
    // will.
    auto h = sequence.Release();
    if (!h) {
        return {};
    }
    auto record = std::make_shared<SequenceRecord>();
    record->handle = h;
    record->owner = &owner;
    record->scheduler = this;
    // Must precede the first Resume, because each await_suspend reads the record through the
    // promise.
    h.promise().record = record.get();
    records_.push_back(record);
    // Like any call, a new sequence runs at once up to its first wait.
    Resume(record);
    return SequenceHandle(record);
}

void SequenceScheduler::Finish(SequenceRecord& record) {
    if (record.handle) {
        record.handle.destroy();
        record.handle = {};
    }
    record.finished = true;
}

void SequenceScheduler::Stop(const SequenceHandle& handle) {
    auto r = handle.record().lock();
    if (!r || r->finished) {
        return;
    }
    if (r->running) {
        r->stopRequested = true;  // it is on the stack right now; end it when it yields
    } else {
        Finish(*r);
    }
}

void SequenceScheduler::StopAllOf(const Component& owner) {
    for (auto& r : records_) {
        if (r->owner == &owner && !r->finished) {
            // Goes through Stop so that a sequence ending its own component's sequences is only
            // marked, then finished once it yields.
            Stop(SequenceHandle(r));
        }
    }
}

bool SequenceScheduler::IsDue(const SequenceRecord& r) const {
    // A wait armed in frame 7 is not due before frame 8, even one of zero seconds, so a sequence
    // cannot be resumed twice in one frame.
    if (r.finished || r.running || time_.frameCount <= r.armedFrame) {
        return false;
    }
    switch (r.wait) {
        case WaitKind::None:
        case WaitKind::Frame:
            return true;
        case WaitKind::GameTime:
            return time_.time + kTimeEpsilon >= r.until;
        case WaitKind::RealTime:
            return time_.realtime + kTimeEpsilon >= r.until;
        case WaitKind::Sequence: {
            auto other = r.waitFor.lock();
            // A record that is gone counts as ended, just like a finished one.
            return !other || other->finished;
        }
    }
    return false;
}

void SequenceScheduler::Resume(const std::shared_ptr<SequenceRecord>& record) {
    record->running = true;
    // Cleared before resuming, since the next await inside resume() arms it again.
    record->wait = WaitKind::None;
    record->handle.resume();
    record->running = false;
    // Asked before Finish, which destroys the coroutine and empties the handle.
    if (record->handle.done() || record->stopRequested) {
        Finish(*record);
    }
}

void SequenceScheduler::Run() {
    // Sequences started during this pass have already run to their first wait and are left for the
    // next Run. Erasing only after the loop keeps the indexes valid.
    const std::size_t count = records_.size();
    for (std::size_t i = 0; i < count; ++i) {
        std::shared_ptr<SequenceRecord> r = records_[i];  // Resume may grow records_
        if (r->finished || !IsDue(*r)) {
            continue;
        }
        // An inactive owner ends the sequence rather than pausing it, and this is noticed only
        // once the wait is over. The owner is a plain pointer, so a component's sequences must be
        // stopped before it is freed.
        if (r->owner->isDestroying() || !r->owner->object().activeInHierarchy()) {
            Finish(*r);
            continue;
        }
        Resume(r);
    }
    std::erase_if(records_, [](const auto& r) { return r->finished; });
}

std::size_t SequenceScheduler::runningCount() const {
    // Finished records stay in the list until the end of Run, so they have to be skipped here.
    return static_cast<std::size_t>(std::count_if(records_.begin(), records_.end(),
                                                  [](const auto& r) { return !r->finished; }));
}

}  // namespace engine
