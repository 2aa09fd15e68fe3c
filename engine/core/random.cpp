/*
 * Draws from one shared generator, so a result depends on the seed and on the order of calls: one
 * extra draw shifts those after it.
 */
#include "engine/core/random.h"

namespace engine {
namespace {

struct RandomState {
    std::uint64_t seed = 1;
    std::mt19937_64 generator{1};
};

RandomState& State() {
    static RandomState state;
    return state;
}

}  // namespace

void Random::Seed(std::uint64_t seed) {
    State().seed = seed;
    State().generator.seed(seed);
}

std::uint64_t Random::CurrentSeed() {
    return State().seed;
}

float Random::Range(float min, float max) {
    // Written as a negation so that a NaN bound also returns min.
    if (!(max > min)) {
        return min;
    }
    std::uniform_real_distribution<float> d(min, max);
    return d(State().generator);
}

int Random::Range(int min, int max) {
    if (max <= min) {
        return min;
    }
    // This distribution includes both ends, so Range(1, 7) yields 1 to 6.
    std::uniform_int_distribution<int> d(min, max - 1);
    return d(State().generator);
}

float Random::Value() {
    return Range(0.0f, 1.0f);
}

std::mt19937_64& Random::Generator() {
    return State().generator;
}

}  // namespace engine
