#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace game::puzzle {

// A set of snakes of one board, one bit per snake in build order. A board holds at most
// kCapacity snakes: a big level's two hundred and more fit, and a solver state stays four
// machine words.
class SnakeSet {
  public:
    static constexpr int kCapacity = 256;
    static constexpr int kWords = kCapacity / 64;

    constexpr SnakeSet() = default;

    // Snakes 0 to count - 1.
    static constexpr SnakeSet First(int count) {
        SnakeSet s;
        for (int w = 0; w < kWords && count > 0; ++w, count -= 64) {
            s.words_[static_cast<std::size_t>(w)] =
                count >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1;
        }
        return s;
    }
    static constexpr SnakeSet Of(int snake) { return SnakeSet().with(snake); }

    constexpr bool empty() const {
        for (std::uint64_t w : words_) {
            if (w != 0) {
                return false;
            }
        }
        return true;
    }
    constexpr int size() const {
        int n = 0;
        for (std::uint64_t w : words_) {
            n += std::popcount(w);
        }
        return n;
    }
    constexpr bool contains(int snake) const {
        return (words_[static_cast<std::size_t>(snake >> 6)] >> (snake & 63)) & 1U;
    }
    constexpr SnakeSet with(int snake) const {
        SnakeSet s = *this;
        s.words_[static_cast<std::size_t>(snake >> 6)] |= std::uint64_t{1} << (snake & 63);
        return s;
    }
    constexpr SnakeSet without(int snake) const {
        SnakeSet s = *this;
        s.words_[static_cast<std::size_t>(snake >> 6)] &= ~(std::uint64_t{1} << (snake & 63));
        return s;
    }
    // The lowest snake in the set; only for a set that is not empty.
    constexpr int first() const {
        for (int w = 0; w < kWords; ++w) {
            if (const std::uint64_t bits = words_[static_cast<std::size_t>(w)]; bits != 0) {
                return 64 * w + std::countr_zero(bits);
            }
        }
        return kCapacity;
    }
    // The snake `k` places on from the lowest in build order (nth(0) is first()); only for `k`
    // below size().
    constexpr int nth(int k) const {
        for (int w = 0; w < kWords; ++w) {
            std::uint64_t bits = words_[static_cast<std::size_t>(w)];
            if (const int here = std::popcount(bits); k >= here) {
                k -= here;
                continue;
            }
            for (; k > 0; --k) {
                bits &= bits - 1;
            }
            return 64 * w + std::countr_zero(bits);
        }
        return kCapacity;
    }

    constexpr SnakeSet operator&(SnakeSet o) const {
        return Combine(o, [](std::uint64_t a, std::uint64_t b) { return a & b; });
    }
    constexpr SnakeSet operator|(SnakeSet o) const {
        return Combine(o, [](std::uint64_t a, std::uint64_t b) { return a | b; });
    }
    constexpr SnakeSet operator-(SnakeSet o) const {
        return Combine(o, [](std::uint64_t a, std::uint64_t b) { return a & ~b; });
    }
    constexpr bool operator==(const SnakeSet&) const = default;

    // One word of the set: snakes 64 w to 64 w + 63.
    constexpr std::uint64_t word(int w) const { return words_[static_cast<std::size_t>(w)]; }

    // Walks the snakes in build order: `for (int snake : set)`.
    class Iterator {
      public:
        constexpr Iterator(const SnakeSet* set, int word, std::uint64_t rest)
            : set_(set), word_(word), rest_(rest) {
            Settle();
        }
        constexpr int operator*() const { return 64 * word_ + std::countr_zero(rest_); }
        constexpr Iterator& operator++() {
            rest_ &= rest_ - 1;
            Settle();
            return *this;
        }
        constexpr bool operator==(const Iterator& o) const {
            return word_ == o.word_ && rest_ == o.rest_;
        }

      private:
        // On to the next word that holds a snake, or to the end.
        constexpr void Settle() {
            while (rest_ == 0 && word_ + 1 < kWords) {
                ++word_;
                rest_ = set_->words_[static_cast<std::size_t>(word_)];
            }
            if (rest_ == 0) {
                word_ = kWords;
            }
        }
        const SnakeSet* set_;
        int word_;
        std::uint64_t rest_;
    };
    constexpr Iterator begin() const { return Iterator(this, 0, words_[0]); }
    constexpr Iterator end() const { return Iterator(this, kWords, 0); }

  private:
    template <class Op>
    constexpr SnakeSet Combine(SnakeSet o, Op op) const {
        SnakeSet s;
        for (std::size_t w = 0; w < static_cast<std::size_t>(kWords); ++w) {
            s.words_[w] = op(words_[w], o.words_[w]);
        }
        return s;
    }

    std::array<std::uint64_t, kWords> words_{};
};

// For sets of solver states.
struct SnakeSetHash {
    std::size_t operator()(const SnakeSet& s) const {
        std::uint64_t h = 0;
        for (int w = 0; w < SnakeSet::kWords; ++w) {
            // Mixed so that sets differing in a high word do not collide with low ones.
            h = (h ^ s.word(w)) * 0x9E3779B97F4A7C15ULL;
        }
        return static_cast<std::size_t>(h ^ (h >> 29));
    }
};

}  // namespace game::puzzle
