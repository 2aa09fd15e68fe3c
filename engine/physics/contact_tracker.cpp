/*
 * Compares two sorted pair lists to find the contacts that began and ended in a step.
 */
#include "engine/physics/contact_tracker.h"

#include <algorithm>
#include <iterator>

namespace engine {

void ContactTracker::Update(std::vector<ContactPair>& touching) {
    std::sort(touching.begin(), touching.end());
    touching.erase(std::unique(touching.begin(), touching.end()), touching.end());
    began_.clear();
    ended_.clear();
    // With current_ {1-2, 1-3} and touching {1-3, 2-4}, began_ gets 2-4 and ended_ gets 1-2.
    std::set_difference(touching.begin(), touching.end(), current_.begin(), current_.end(),
                        std::back_inserter(began_));
    std::set_difference(current_.begin(), current_.end(), touching.begin(), touching.end(),
                        std::back_inserter(ended_));
    current_.swap(touching);
    touching.clear();
}

void ContactTracker::Forget(std::uint32_t serial) {
    const auto involves = [serial](const ContactPair& p) { return p.a == serial || p.b == serial; };
    // Erasing keeps the order, so current_ stays sorted for the next Update.
    std::erase_if(current_, involves);
}

}  // namespace engine
