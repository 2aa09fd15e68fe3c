#pragma once

#include <compare>
#include <cstdint>
#include <vector>

namespace engine {

// Two colliders touching, by their serial numbers, lower first.
struct ContactPair {
    std::uint32_t a = 0;
    std::uint32_t b = 0;
    auto operator<=>(const ContactPair&) const = default;
};

// Turns the set of touching pairs of each physics step into begin and end events by comparing
// it with the previous step's set.
class ContactTracker {
  public:
    // `touching` may be unsorted and hold duplicates; it is consumed (its storage is reused).
    void Update(std::vector<ContactPair>& touching);
    // Drops every pair of a collider that left the world, so it ends without an event.
    void Forget(std::uint32_t serial);

    const std::vector<ContactPair>& began() const { return began_; }
    const std::vector<ContactPair>& ended() const { return ended_; }
    const std::vector<ContactPair>& touching() const { return current_; }

  private:
    std::vector<ContactPair> current_;
    std::vector<ContactPair> began_;
    std::vector<ContactPair> ended_;
};

}  // namespace engine
