#pragma once

#include <deque>
#include <string>
#include <string_view>

namespace game {

// What became of each request the ad facade was given, newest last. The facade answers its
// callers nothing, so this is how the overlay, the state dump and tests see its decisions.
class AdRequestLog {
  public:
    static constexpr std::size_t kKept = 64;

    struct Entry {
        std::string operation;
        std::string outcome;
        double realtime = 0.0;
    };

    static void Record(std::string_view operation, std::string_view outcome);
    static const std::deque<Entry>& entries();
    static int Count(std::string_view operation, std::string_view outcome);
    static void Clear();
};

}  // namespace game
