#pragma once

#include <bit>
#include <cstdint>

namespace game::puzzle {

// A set of snakes of one board as 64 bits, one per snake in build order. A board holds at most
// kCapacity snakes, which is far more than a screen can show and keeps every solver state one
// machine word.
class SnakeSet {
  public:
    static constexpr int kCapacity = 64;

    constexpr SnakeSet() = default;
    constexpr explicit SnakeSet(std::uint64_t bits) : bits_(bits) {}

    // Snakes 0 to count - 1.
    static constexpr SnakeSet First(int count) {
        return SnakeSet(count >= kCapacity ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1);
    }
    static constexpr SnakeSet Of(int snake) { return SnakeSet(std::uint64_t{1} << snake); }

    constexpr std::uint64_t bits() const { return bits_; }
    constexpr bool empty() const { return bits_ == 0; }
    constexpr int size() const { return std::popcount(bits_); }
    constexpr bool contains(int snake) const { return (bits_ >> snake) & 1U; }
    constexpr SnakeSet with(int snake) const { return SnakeSet(bits_ | Of(snake).bits_); }
    constexpr SnakeSet without(int snake) const { return SnakeSet(bits_ & ~Of(snake).bits_); }
    // The lowest snake in the set; only for a set that is not empty.
    constexpr int first() const { return std::countr_zero(bits_); }

    constexpr SnakeSet operator&(SnakeSet o) const { return SnakeSet(bits_ & o.bits_); }
    constexpr SnakeSet operator|(SnakeSet o) const { return SnakeSet(bits_ | o.bits_); }
    constexpr SnakeSet operator-(SnakeSet o) const { return SnakeSet(bits_ & ~o.bits_); }
    constexpr bool operator==(const SnakeSet&) const = default;

    // Walks the snakes in build order: `for (int snake : set)`.
    class Iterator {
      public:
        constexpr explicit Iterator(std::uint64_t rest) : rest_(rest) {}
        constexpr int operator*() const { return std::countr_zero(rest_); }
        constexpr Iterator& operator++() {
            rest_ &= rest_ - 1;
            return *this;
        }
        constexpr bool operator==(const Iterator&) const = default;

      private:
        std::uint64_t rest_;
    };
    constexpr Iterator begin() const { return Iterator(bits_); }
    constexpr Iterator end() const { return Iterator(0); }

  private:
    std::uint64_t bits_ = 0;
};

}  // namespace game::puzzle
