#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Preference writes the store has not committed yet, in the order they must land: the ones
// being committed now and the ones that came after. Each write is one batch (all or nothing);
// batches merge as they wait, which keeps every batch whole and the memory bounded by the number
// of keys, however long the store stays out of reach. Not locked: its owner locks.
class PendingWrites {
  public:
    // A key's new value, or nullopt for a deleted key.
    using Batch = std::map<std::string, std::optional<int>, std::less<>>;

    void Add(const Batch& batch);
    bool empty() const { return committing_.empty() && waiting_.empty(); }
    std::size_t keys() const { return committing_.size() + waiting_.size(); }

    // What a read must see for `key`: nothing when no write of it is pending, else its value
    // (nullopt: deleted).
    std::optional<std::optional<int>> Find(std::string_view key) const;
    // Puts every pending write over `values`.
    void ApplyTo(std::map<std::string, int>& values) const;

    // The writes to commit next, as one batch: everything waiting joins what was being
    // committed, since a failed commit is tried again whole.
    const Batch& TakeForCommit();
    // The batch TakeForCommit handed out is in the store.
    void Committed() { committing_.clear(); }

  private:
    Batch committing_;
    Batch waiting_;
};

}  // namespace engine
