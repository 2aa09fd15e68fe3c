#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The one random generator of a run. Everything random draws from it so that a seed and a
// scenario reproduce a run exactly.
class Random {
  public:
    static void Seed(std::uint64_t seed);
    static std::uint64_t CurrentSeed();
    // Uniform in [min, max).
    static float Range(float min, float max);
    // Uniform in [min, max) for integers, like a die roll with max excluded.
    static int Range(int min, int max);
    static float Value();
    static std::mt19937_64& Generator();
};

}  // namespace engine
