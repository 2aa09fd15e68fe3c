#pragma once

#include <cstddef>
#include <deque>
#include <utility>

namespace engine {

// The latest entries of a record kept for the whole run (events sent, ads shown, revenue
// tracked), for the state dump and the developer overlay. Once it holds `kept` entries the
// oldest goes with each new one, so a long session holds a steady amount; `total()` still
// counts every entry ever added, and an entry is found by that count while it is kept.
template <typename T>
class Recent {
  public:
    explicit Recent(std::size_t kept) : kept_(kept) {}

    void push_back(T value) {
        entries_.push_back(std::move(value));
        ++total_;
        while (entries_.size() > kept_) {
            entries_.pop_front();
        }
    }
    // The entry that was the `number`-th ever added (0 = the first); null once it has gone.
    T* Find(std::size_t number) {
        const std::size_t first = total_ - entries_.size();
        return number >= first && number < total_ ? &entries_[number - first] : nullptr;
    }
    void clear() { entries_.clear(); }

    std::size_t total() const { return total_; }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    const T& operator[](std::size_t i) const { return entries_[i]; }
    const T& front() const { return entries_.front(); }
    const T& back() const { return entries_.back(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

  private:
    std::size_t kept_;
    std::size_t total_ = 0;
    std::deque<T> entries_;
};

}  // namespace engine
