/*
 * Turns a time span into whole engine frames, rounded: 0.45 s gives 27.
 */
#include "tests/support/engine_fixture.h"

#include <cmath>

namespace testing_support {

void EngineTest::RunFor(double seconds, double dt) {
    const int frames = static_cast<int>(std::llround(seconds / dt));
    Frames(frames, dt);
}

}  // namespace testing_support
