/*
 * Keeps one process-wide list of ad request outcomes, which Record extends and trims from the
 * front.
 */
#include "game/ads/ad_request_log.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace game {
namespace {

std::deque<AdRequestLog::Entry>& Entries() {
    static std::deque<AdRequestLog::Entry> entries;
    return entries;
}

}  // namespace

void AdRequestLog::Record(std::string_view operation, std::string_view outcome) {
    // With no engine running, the entry is still kept, stamped 0.
    const engine::Engine* running = engine::Engine::TryCurrent();
    Entries().push_back(
        {std::string(operation), std::string(outcome), running ? running->time().realtime : 0.0});
    // The 65th entry pushes out the oldest, so Count covers at most the last 64 requests.
    while (Entries().size() > kKept) {
        Entries().pop_front();
    }
}

const std::deque<AdRequestLog::Entry>& AdRequestLog::entries() {
    return Entries();
}

int AdRequestLog::Count(std::string_view operation, std::string_view outcome) {
    return static_cast<int>(std::count_if(Entries().begin(), Entries().end(), [&](const Entry& e) {
        return e.operation == operation && e.outcome == outcome;
    }));
}

void AdRequestLog::Clear() {
    Entries().clear();
}

}  // namespace game
