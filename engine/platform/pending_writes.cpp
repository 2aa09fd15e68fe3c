/*
 * Two maps hold the pending writes, and for a key in both the waiting one wins, being newer.
 */
#include "engine/platform/pending_writes.h"

namespace engine {
namespace {

void MergeInto(PendingWrites::Batch& into, const PendingWrites::Batch& from) {
    for (const auto& [key, value] : from) {
        into.insert_or_assign(key, value);
    }
}

}  // namespace

void PendingWrites::Add(const Batch& batch) {
    // Leaves a batch already handed out for commit unchanged.
    MergeInto(waiting_, batch);
}

std::optional<std::optional<int>> PendingWrites::Find(std::string_view key) const {
    for (const Batch* batch : {&waiting_, &committing_}) {
        if (const auto it = batch->find(key); it != batch->end()) {
            return it->second;
        }
    }
    return std::nullopt;
}

void PendingWrites::ApplyTo(std::map<std::string, int>& values) const {
    // Opposite order to Find: there the first hit wins, here the last one applied.
    for (const Batch* batch : {&committing_, &waiting_}) {
        for (const auto& [key, value] : *batch) {
            if (value) {
                values[key] = *value;
            } else {
                values.erase(key);
            }
        }
    }
}

const PendingWrites::Batch& PendingWrites::TakeForCommit() {
    // If a=1 is still uncommitted and a=2 waits, the batch becomes a=2.
    MergeInto(committing_, waiting_);
    waiting_.clear();
    return committing_;
}

}  // namespace engine
