#pragma once

#include <cstdlib>

namespace bench {

// The test build runs every benchmark once (KNOTTED_BENCH_ONCE is set), so that one that no
// longer measures what it claims, or reads freed objects, fails there. Benchmarks that fix their
// iteration count ask this for it.
inline bool RunningOnce() {
    return std::getenv("KNOTTED_BENCH_ONCE") != nullptr;
}
inline int Iterations(int count) {
    return RunningOnce() ? 1 : count;
}

}  // namespace bench
