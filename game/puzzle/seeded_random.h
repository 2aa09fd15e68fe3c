#pragma once

#include <cstdint>

namespace game::puzzle {

// A small, fully specified generator (SplitMix64) so that a seed means the same level, and the
// same sampled runs, on every platform and standard library.
constexpr std::uint64_t Mix(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

class SeededRandom {
  public:
    explicit SeededRandom(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next() { return Mix(state_ += 0x9E3779B97F4A7C15ull); }
    double Uniform() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }
    float Range(float lo, float hi) { return lo + (hi - lo) * static_cast<float>(Uniform()); }
    // lo to hi, both included.
    int Int(int lo, int hi) {
        return lo + static_cast<int>(Next() % static_cast<std::uint64_t>(hi - lo + 1));
    }
    bool Chance(double p) { return Uniform() < p; }

  private:
    std::uint64_t state_;
};

}  // namespace game::puzzle
